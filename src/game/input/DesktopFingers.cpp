#include "game/input/DesktopFingers.h"

#include <array>

#include "game/input/GameControlsManager.h"
#include "game/input/InputBindings.h"

namespace game {

namespace {

/// Phase of a finger standing for a group of keys: it comes down with the first press, stays
/// while any is held, and lifts in the frame the last one is released.
bool FingerPhase(bool held, bool pressed, bool released, platform::TouchPhaseEnum& phase) {
    if (held) {
        phase = pressed ? platform::TouchPhaseEnum::Began : platform::TouchPhaseEnum::Stationary;
        return true;
    }
    if (released) {
        phase = platform::TouchPhaseEnum::Ended;
        return true;
    }
    return false;
}

}  // namespace

using Action = InputBindings::ActionEnum;

int DesktopFingers::Collect(std::span<platform::Touch> out, float screenWidth, float screenHeight, bool flip,
                            float topBorder) {
    const platform::Vector2 jumpAt =
        GameControlsManager::FingerPosition(true, screenWidth, screenHeight, flip, topBorder);
    const platform::Vector2 switchAt =
        GameControlsManager::FingerPosition(false, screenWidth, screenHeight, flip, topBorder);

    int count = 0;
    platform::TouchPhaseEnum phase{};
    // A key pressed and released between two frames reads as pressed and released but not held:
    // the finger then comes down and lifts in this frame, so it is seen as a tap.
    const InputBindings::Reading jump = InputBindings::Read(Action::Jump);
    if (count < static_cast<int>(out.size()) &&
        FingerPhase(jump.held || jump.pressed, jump.pressed, jump.released, phase)) {
        out[count++] = platform::Touch{kJumpFingerId, jumpAt, {0.0f, 0.0f}, phase};
    }
    const InputBindings::Reading change = InputBindings::Read(Action::Switch);
    if (count < static_cast<int>(out.size()) &&
        FingerPhase(change.held || change.pressed, change.pressed, change.released, phase)) {
        out[count++] = platform::Touch{kSwitchFingerId, switchAt, {0.0f, 0.0f}, phase};
    }
    return count;
}

}  // namespace game
