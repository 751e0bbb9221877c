/*
 * Runs the pause around one flag, set near the end of PauseGame and cleared only when the Resume
 * routine completes; calls that do not fit the flag return at once. The menu's buttons are only
 * passed on as this object's events, so the continue button resumes nothing until ResumeGame is
 * called. InterruptResume cancels the countdown and leaves the flag, the frozen time and the
 * hidden HUD as they are.
 */
#include "game/flow/PauseManager.h"

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/ui/PauseMenuManager.h"
#include "game/util/ExtensionMethods.h"
#include "game/util/TweenPosition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

namespace game {

namespace {
constexpr platform::Vector3 kPausedCameraOffset{0.0f, 0.0f, 2.0f};
}

void PauseManager::Start() { FindParts(); }

// Runs at Start and again on each pause, filling only the empty references, so a part that did not
// exist at Start is still found later.
void PauseManager::FindParts() {
    if (!_gameCameraTweenPosition)
        if (MainGameParts* parts = MainGameParts::Instance())
            _gameCameraTweenPosition = parts->GameCameraTweenPosition();
    if (!_timeManager) _timeManager = TimeManager::Instance();
    if (!_HUDManager)
        if (CoreManagers* core = CoreManagers::Instance()) _HUDManager = core->GetHUDManager();
}

void PauseManager::PauseGame() {
    if (_paused) return;
    FindParts();
    // If the template gives no menu, the pause still goes ahead and the reference stays empty, so
    // the next pause tries again.
    if (!_pauseMenuManager) {
        platform::GameObject* menu =
            platform::Templates::Current().Instantiate(_pauseMenuTemplate, &GetTransform());
        _pauseMenuManager = menu ? menu->GetComponentInChildren<PauseMenuManager>(true) : nullptr;
        if (PauseMenuManager* manager = _pauseMenuManager.Get()) {
            _continue = manager->ContinueButtonPressedEvent.Subscribe(
                [this] { ContinueButtonPressedEvent.Invoke(); });
            _home = manager->HomeButtonPressedEvent.Subscribe([this] { HomeButtonPressedEvent.Invoke(); });
            _restart =
                manager->RestartButtonPressedEvent.Subscribe([this] { RestartButtonPressedEvent.Invoke(); });
        } else {
            platform::Log::Error("[PauseManager] the pause menu template \"" + _pauseMenuTemplate +
                                 "\" gave no pause menu");
        }
    }
    ShowMenu();
    if (TimeManager* time = _timeManager.Get()) time->SetPause(true);
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(true);
    if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos(kPausedCameraOffset);
    // Set before the event, so a listener that asks Paused() already gets true.
    _paused = true;
    DidPauseEvent.Invoke();
}

void PauseManager::ShowMenu() {
    // Without a coin or crystal manager, the menu shows 0 of 0 for that kind.
    CoinManager* coins = CoinManager::Instance();
    CrystalManager* crystals = CrystalManager::Instance();
    if (PauseMenuManager* menu = _pauseMenuManager.Get())
        menu->ShowMenu(MainGameSetup::WorldNum(), MainGameSetup::LevelNum(),
                       coins ? coins->NumberOfPickedCoins() : 0, coins ? coins->NumberOfCoins() : 0,
                       crystals ? crystals->NumberOfPickedCrystals() : 0,
                       crystals ? crystals->NumberOfCrystals() : 0);
}

void PauseManager::ResumeGame() {
    if (!_paused) return;
    // The routine's name lets a second call replace a running countdown and lets InterruptResume
    // stop it.
    StartUniqueRoutine(*this, "Resume", Resume());
}

void PauseManager::InterruptResume() {
    if (!_paused) return;
    StopUniqueRoutine(*this, "Resume");
    // The stopped routine can no longer clear its countdown from the screen, so progress 1 does
    // that here.
    if (HUDManager* hud = _HUDManager.Get()) hud->SetPauseResumeInfo(1.0f);
    ShowMenu();
    if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos(kPausedCameraOffset);
}

platform::Routine PauseManager::Resume() {
    if (PauseMenuManager* menu = _pauseMenuManager.Get()) menu->HideMenu();
    if (TweenPosition* tween = _gameCameraTweenPosition.Get()) tween->SetTargetPos({0.0f, 0.0f, 0.0f});
    float elapsed = 0.0f;
    for (;;) {
        // The time scale is 0 during the countdown, so only unscaled time moves on. At 60 frames
        // per second the first progress is about 0.0167 / 1.2 = 0.014.
        elapsed += platform::Time::UnscaledDeltaTime();
        // Progress is reported before the end test, so the last report is at least 1 and turns the
        // countdown images off.
        if (HUDManager* hud = _HUDManager.Get()) hud->SetPauseResumeInfo(elapsed / kResumeDuration);
        if (elapsed >= kResumeDuration) break;
        co_await platform::WaitForEndOfFrame{};
    }
    if (HUDManager* hud = _HUDManager.Get()) hud->SetHideAll(false);
    if (TimeManager* time = _timeManager.Get()) time->SetPause(false);
    // Cleared before the event, so a listener that calls PauseGame is not turned away.
    _paused = false;
    DidFinishResumingEvent.Invoke();
}

}  // namespace game
