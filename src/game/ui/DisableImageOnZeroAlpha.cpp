/*
 * Runs an endless routine that matches the image's enabled state to its alpha.
 */
#include "game/ui/DisableImageOnZeroAlpha.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr float kVisibleAlpha = 0.001f;
}

void DisableImageOnZeroAlpha::Awake() { _image = GetGameObject().GetComponent<platform::Image>(); }

void DisableImageOnZeroAlpha::Start() { StartRoutine(Watch()); }

platform::Routine DisableImageOnZeroAlpha::Watch() {
    for (;;) {
        // Only the image is switched, so the routine goes on and can turn it back on, up to one
        // interval late.
        if (platform::Image* image = _image.Get()) image->SetEnabled(image->GetColor().a > kVisibleAlpha);
        co_await platform::WaitForSeconds(kCheckInterval);
    }
}

}  // namespace game
