/*
 * Polls the cancel button and Backspace at each update and runs the stored callback; without a
 * callback or an active event system the press is dropped.
 */
#include "game/menus/MenuBackKey.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace game {

void MenuBackKey::Update() {
    const platform::EventSystem* events = platform::EventSystem::Current();
    if (!_back || !events || !events->IsActiveAndEnabled()) return;
    if (platform::Input::GetButtonDown("Cancel") ||
        platform::Input::GetKeyDown(platform::KeyCodeEnum::Backspace))
        _back();
}

}  // namespace game
