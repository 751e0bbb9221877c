/*
 * Polls one named button each frame and runs the stored action on its press; an unset action only
 * warns.
 */
#include "game/input/OnButtonDown.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace game {

void OnButtonDown::Awake() {
    if (!_action) platform::Log::Warning("Action for OnButtonDown not set");
}

void OnButtonDown::Update() {
    if (_action && platform::Input::GetButtonDown(_buttonName)) _action();
}

}  // namespace game
