#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

class HUDManager;
class PauseMenuManager;
class TimeManager;
class TweenPosition;

/// Runs the pause: opens the pause menu (made from its template on the first pause, kept for
/// later ones), freezes time through the time manager, hides the HUD and moves the game camera
/// back; when the player continues it hides the menu and plays the 1.2 s resume countdown on
/// real time, with time still frozen, before time runs again.
class PauseManager : public platform::Component {
public:
    static constexpr float kResumeDuration = 1.2f;
    /// The template the main game scene names for the menu.
    static constexpr const char* kPauseMenuTemplateName = "PauseMenu";

    platform::Event<> HomeButtonPressedEvent;
    platform::Event<> RestartButtonPressedEvent;
    platform::Event<> ContinueButtonPressedEvent;
    /// Raised once the pause has begun: the menu shows, time is frozen, the HUD hides.
    platform::Event<> DidPauseEvent;
    /// Raised when the resume countdown has ended and time runs again.
    platform::Event<> DidFinishResumingEvent;

    /// From the opening of the menu to the end of the countdown.
    bool Paused() const { return _paused; }
    void PauseGame();
    /// Starts the countdown (again from its beginning when it runs); nothing when not paused.
    void ResumeGame();
    /// Stops a running countdown and shows the menu again, still paused (the game went to the
    /// background while counting down, so play must not resume unseen).
    void InterruptResume();

    /// The template's name; the scene checks that it is registered.
    void SetPauseMenuTemplate(std::string name) { _pauseMenuTemplate = std::move(name); }
    /// The menu, once the first pause made it.
    PauseMenuManager* GetPauseMenuManager() const { return _pauseMenuManager.Get(); }

    void Start() override;

private:
    void FindParts();
    void ShowMenu();
    platform::Routine Resume();

    std::string _pauseMenuTemplate = kPauseMenuTemplateName;
    bool _paused = false;
    platform::Ref<TweenPosition> _gameCameraTweenPosition;
    platform::Ref<TimeManager> _timeManager;
    platform::Ref<HUDManager> _HUDManager;
    platform::Ref<PauseMenuManager> _pauseMenuManager;
    platform::EventSubscription _home, _restart, _continue;
};

}  // namespace game
