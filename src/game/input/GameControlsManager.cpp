#include "game/input/GameControlsManager.h"

#include <array>

#include "game/data/LocalSettings.h"
#include "game/input/DesktopFingers.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {

bool IsDown(platform::TouchPhaseEnum phase) {
    return phase != platform::TouchPhaseEnum::Ended && phase != platform::TouchPhaseEnum::Canceled;
}

// A finger that came down on a button (the pause button) belongs to the interface: it never
// also jumps or switches, wherever it moves.
bool IsPlayTouch(const platform::Touch& touch) {
    return !platform::EventSystem::TouchBeganOverInterface(touch);
}

}  // namespace

bool GameControlsManager::IsInJumpZone(platform::Vector2 pixels, float screenWidth, bool flip) {
    const bool rightHalf = pixels.x > screenWidth * 0.5f;
    return flip ? !rightHalf : rightHalf;
}

platform::Vector2 GameControlsManager::FingerPosition(bool jump, float screenWidth, float screenHeight,
                                                      bool flip, float topBorder) {
    // Not flipped, jump is the right half; flipped, the left half. Switch is the other one.
    const bool right = jump != flip;
    return {screenWidth * (right ? 0.75f : 0.25f),
            (screenHeight - TopBandHeight(screenHeight, topBorder)) * 0.5f};
}

void GameControlsManager::Start() { platform::Input::SetMultiTouchEnabled(true); }

bool GameControlsManager::JumpButtonIsActive() const {
    if (_disableControls) return false;
    if (_script) return _script->jumpHeld;
    const bool flip = LocalSettings::FlipControls();
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    auto holdsJump = [&](const platform::Touch& touch) {
        return IsDown(touch.phase) && IsBelowTopBand(touch.position, height) &&
               IsInJumpZone(touch.position, width, flip);
    };

    const int touchCount = platform::Input::TouchCount();
    for (int i = 0; i < touchCount; ++i) {
        const platform::Touch touch = platform::Input::GetTouch(i);
        if (holdsJump(touch) && IsPlayTouch(touch)) return true;
    }

    std::array<platform::Touch, DesktopFingers::kMaxFingers> fingers{};
    const int fingerCount = DesktopFingers::Collect(fingers, width, height, flip, _topBorder);
    for (int i = 0; i < fingerCount; ++i)
        if (holdsJump(fingers[i])) return true;
    return false;
}

bool GameControlsManager::JumpHeldInStep() {
    const bool held = JumpButtonIsActive();
    if (held || (_jumpOwed && !_disableControls)) _stepSawJump = true;
    const bool owed = _jumpOwed;
    _jumpOwed = false;
    return held || (owed && !_disableControls);
}

void GameControlsManager::NoteJumpForSteps() {
    // Runs after the frame's physics steps: a jump held now that none of them took is owed to
    // the next step, however soon it is let go.
    if (!JumpButtonIsActive()) {
        _stepSawJump = false;
        return;
    }
    if (!_stepSawJump) _jumpOwed = true;
}

void GameControlsManager::Update() {
    NoteJumpForSteps();
    if (_disableControls) {
        _jumpOwed = false;
        return;
    }
    if (_script) {
        if (_script->switchThisFrame) SwitchButtonWasPressedEvent.Invoke();
        return;
    }
    const bool flip = LocalSettings::FlipControls();
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    auto startsSwitch = [&](const platform::Touch& touch) {
        return touch.phase == platform::TouchPhaseEnum::Began && IsBelowTopBand(touch.position, height) &&
               IsInSwitchZone(touch.position, width, flip);
    };

    // At most one switch per frame, however many fingers come down in the switch zone.
    const int touchCount = platform::Input::TouchCount();
    for (int i = 0; i < touchCount; ++i) {
        const platform::Touch touch = platform::Input::GetTouch(i);
        if (startsSwitch(touch) && IsPlayTouch(touch)) {
            SwitchButtonWasPressedEvent.Invoke();
            return;
        }
    }
    std::array<platform::Touch, DesktopFingers::kMaxFingers> fingers{};
    const int fingerCount = DesktopFingers::Collect(fingers, width, height, flip, _topBorder);
    for (int i = 0; i < fingerCount; ++i) {
        if (startsSwitch(fingers[i])) {
            SwitchButtonWasPressedEvent.Invoke();
            return;
        }
    }
}

}  // namespace game
