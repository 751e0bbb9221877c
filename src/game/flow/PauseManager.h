#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace game {

/// Runs the pause: freezes time through the time manager, opens the pause menu, and when the
/// player continues plays a 1.2 s resume countdown (real time) before time runs again.
/// The pause menu itself is drawn by the interface; until it lands, `MenuShown` tells whether
/// it would be open, and its buttons are `PressContinue`, `PressHome` and `PressRestart`.
class PauseManager : public platform::Component {
public:
    static constexpr float kResumeDuration = 1.2f;

    platform::Event<> HomeButtonPressedEvent;
    platform::Event<> RestartButtonPressedEvent;
    platform::Event<> ContinueButtonPressedEvent;
    /// Raised when the resume countdown has ended and time runs again.
    platform::Event<> DidFinishResumingEvent;

    bool Paused() const { return _paused; }
    bool MenuShown() const { return _menuShown; }
    void PauseGame();
    void ResumeGame();

    // The pause menu's buttons.
    void PressContinue() { ContinueButtonPressedEvent.Invoke(); }
    void PressHome() { HomeButtonPressedEvent.Invoke(); }
    void PressRestart() { RestartButtonPressedEvent.Invoke(); }

private:
    platform::Routine Resume();

    bool _paused = false;
    bool _menuShown = false;
};

}  // namespace game
