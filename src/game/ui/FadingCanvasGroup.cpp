/*
 * Moves the alpha of a canvas group, assigned beforehand or found on the same object in Awake,
 * part of the way to a target in each Update.
 */
#include "game/ui/FadingCanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void FadingCanvasGroup::Awake() {
    if (!_canvasGroup) _canvasGroup = GetGameObject().GetComponent<platform::CanvasGroup>();
}

void FadingCanvasGroup::Update() {
    platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    const float current = group->Alpha();
    if (_alpha == 0.0f && current < 0.01f) {
        group->SetAlpha(0.0f);
        return;
    }
    // The clamp prevents overshoot: at rate 4 a 0.1 s frame covers 40% of the gap, and 0.25 s or
    // more covers all of it.
    group->SetAlpha(current +
                    (_alpha - current) * std::clamp(platform::Time::DeltaTime() * _smooth, 0.0f, 1.0f));
}

}  // namespace game
