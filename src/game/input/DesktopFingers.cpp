#include "game/input/DesktopFingers.h"

#include <array>

#include "game/input/GameControlsManager.h"

namespace game {

namespace {

using platform::ControllerButtonEnum;
using platform::KeyCodeEnum;

constexpr std::array kJumpKeys{KeyCodeEnum::Space, KeyCodeEnum::UpArrow};
constexpr std::array kJumpButtons{ControllerButtonEnum::South};
constexpr std::array kSwitchKeys{KeyCodeEnum::LeftShift, KeyCodeEnum::RightShift, KeyCodeEnum::DownArrow,
                                 KeyCodeEnum::LeftControl};
constexpr std::array kSwitchButtons{ControllerButtonEnum::West, ControllerButtonEnum::East};

template <typename Keys, typename Buttons, typename KeyTest, typename ButtonTest>
bool Any(const Keys& keys, const Buttons& buttons, KeyTest keyTest, ButtonTest buttonTest) {
    for (KeyCodeEnum key : keys)
        if (keyTest(key)) return true;
    for (ControllerButtonEnum button : buttons)
        if (buttonTest(button)) return true;
    return false;
}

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

bool DesktopFingers::JumpKeyHeld() {
    return Any(kJumpKeys, kJumpButtons, platform::Input::GetKey, platform::Input::GetControllerButton);
}
bool DesktopFingers::JumpKeyPressed() {
    return Any(kJumpKeys, kJumpButtons, platform::Input::GetKeyDown,
               platform::Input::GetControllerButtonDown);
}
bool DesktopFingers::JumpKeyReleased() {
    return Any(kJumpKeys, kJumpButtons, platform::Input::GetKeyUp, platform::Input::GetControllerButtonUp);
}
bool DesktopFingers::SwitchKeyHeld() {
    return Any(kSwitchKeys, kSwitchButtons, platform::Input::GetKey, platform::Input::GetControllerButton);
}
bool DesktopFingers::SwitchKeyPressed() {
    return Any(kSwitchKeys, kSwitchButtons, platform::Input::GetKeyDown,
               platform::Input::GetControllerButtonDown);
}
bool DesktopFingers::SwitchKeyReleased() {
    return Any(kSwitchKeys, kSwitchButtons, platform::Input::GetKeyUp,
               platform::Input::GetControllerButtonUp);
}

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
    const bool jumpPressed = JumpKeyPressed();
    if (count < static_cast<int>(out.size()) &&
        FingerPhase(JumpKeyHeld() || jumpPressed, jumpPressed, JumpKeyReleased(), phase)) {
        out[count++] = platform::Touch{kJumpFingerId, jumpAt, {0.0f, 0.0f}, phase};
    }
    const bool switchPressed = SwitchKeyPressed();
    if (count < static_cast<int>(out.size()) &&
        FingerPhase(SwitchKeyHeld() || switchPressed, switchPressed, SwitchKeyReleased(), phase)) {
        out[count++] = platform::Touch{kSwitchFingerId, switchAt, {0.0f, 0.0f}, phase};
    }
    return count;
}

}  // namespace game
