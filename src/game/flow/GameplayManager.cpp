/*
 * Drives one attempt at a level as a state machine. Awake collects the managers and subscribes to
 * the runner, HUD and pause menu; Start applies the stored record and the level's settings, then
 * enters Playing. From there events from the runner, finish, buttons and application end in
 * SetGameState, which carries out the side effects of the new state, stores it and then tells the
 * listeners. Death and finish write to the progress before the next scene loads. A watched run
 * takes the same path but saves nothing and ends through WatchSetup.
 */
#include "game/flow/GameplayManager.h"

#include <functional>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/PauseManager.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WatchSetup.h"
#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/PlatformLockManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "game/input/GameControlsManager.h"
#include "game/ui/LeaderboardsManager.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/util/TweenPosition.h"
#include "game/visuals/DeathEffect.h"
#include "game/visuals/FinishEffect.h"
#include "game/visuals/GameCameraFollow.h"
#include "game/visuals/StartEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

namespace {
constexpr int kTargetFrameRate = 60;
constexpr float kDeathFadeDuration = 0.6f;
constexpr float kLeaveFadeDuration = 0.1f;
}  // namespace

int64_t GameplayManager::ScoreForTime(float seconds) {
    return GameDataManager::LeaderboardScoreForTime(seconds);
}

// Without a data manager the level counts as no tutorial.
bool GameplayManager::IsTutorial() const {
    GameDataManager* data = GameDataManager::Instance();
    return data && data->LevelStaticData(_worldNum, _levelNum).IsTutorial();
}

void GameplayManager::Awake() {
    platform::Time::SetTargetFrameRate(kTargetFrameRate);
    // The managers that outlive the scene exist before play, so a finish creates nothing.
    GameDataManager::TouchInstance();
    LeaderboardsManager::TouchInstance();
    // Looked up once and kept; each may be missing, so later code tests them before use.
    _gamePartsManager = MainGameParts::Instance();
    _timeManager = TimeManager::Instance();
    _gameControlsManager = GameControlsManager::Instance();
    _coreManagers = CoreManagers::Instance();
    _environment = EnvironmentManager::Instance();
    // MainGameSetup must hold the world and level before this scene wakes, since all reads and
    // writes of the progress use these two numbers.
    _worldNum = MainGameSetup::WorldNum();
    _levelNum = MainGameSetup::LevelNum();

    if (MainGameParts* parts = _gamePartsManager.Get())
        if (PlayerController* player = parts->GetPlayerController())
            _deathSubscription = player->PlayerDidHitDeadlyElementEvent.Subscribe(
                [this](PlayerController& controller) { OnPlayerDidHitDeadlyElement(controller); });
    if (CoreManagers* core = _coreManagers.Get()) {
        if (HUDManager* hud = core->GetHUDManager())
            _pauseButtonSubscription =
                hud->PauseButtonWasPressedEvent.Subscribe([this] { SetGameState(GameStateEnum::Paused); });
        if (PauseManager* pause = core->GetPauseManager()) {
            _continueSubscription = pause->ContinueButtonPressedEvent.Subscribe(
                [this] { SetGameState(GameStateEnum::Resuming); });
            _resumedSubscription = pause->DidFinishResumingEvent.Subscribe([this] {
                // Only a countdown still under way may lead to play. If OnApplicationPause has put
                // the state back to Paused, a late event from the pause manager is ignored.
                if (_gameState == GameStateEnum::Resuming) SetGameState(GameStateEnum::Playing);
            });
            _homeSubscription = pause->HomeButtonPressedEvent.Subscribe([this] { OnHomeButtonPressed(); });
            _restartSubscription =
                pause->RestartButtonPressedEvent.Subscribe([this] { OnRestartButtonPressed(); });
        }
    }
}

void GameplayManager::Start() {
    // The environment belongs to the level's own scene and may not have existed yet at Awake, so
    // it gets a second lookup.
    if (!_environment) _environment = EnvironmentManager::Instance();
    if (TimeManager* time = _timeManager.Get()) time->MarkLevelStartTime();

    // This is the record from before the attempt. Without a data manager a default one stands in,
    // so the code below can read it in both cases.
    GameDataManager* data = GameDataManager::Instance();
    std::shared_ptr<const LevelDynamicData> old =
        data ? data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum)
             : std::make_shared<LevelDynamicData>();
    // Watching a kept run changes nothing of the progress, not even the last level played.
    if (data && !WatchSetup::IsWatching()) data->SetLastPlayedLevelForCurrentPlayer(_worldNum, _levelNum);

    EnvironmentManager* environment = _environment.Get();
    MainGameParts* parts = _gamePartsManager.Get();
    if (PlayerController* player = parts ? parts->GetPlayerController() : nullptr) {
        player->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
        if (environment) {
            player->SwitchColorToColor(environment->PlayerStartColor());
            if (platform::GameObject* start = environment->PlayerStart())
                player->MoveToStartPos(start->GetTransform().Position());
        }
        // Comes after the move to the start point, so that the camera is reset with the runner
        // already in place.
        if (GameCameraFollow* follow = parts->GetGameCameraFollow()) follow->ResetCameraPos();
    }

    // Subscribed here and not in Awake with the others, because the finish is reached through the
    // environment, which may only have been found above.
    if (environment)
        if (LevelFinish* finish = environment->GetLevelFinish())
            _finishSubscription = finish->PlayerDidEnterFinishEvent.Subscribe([this] {
                // A runner that has already died or is leaving the level cannot finish it as well.
                if (_gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Finished);
            });

    const bool showAll = environment && environment->ShowAllSpeedUpPickups();
    const bool hideObjectives = environment && environment->HideAllObjectivePickups();
    // The testing switch passes 3 whatever the record holds; otherwise the count comes from the
    // objectives completed in earlier attempts.
    if (SpeedUpPickupManager* speedUps = SpeedUpPickupManager::Instance())
        speedUps->SetNumberOfFinishedObjectives(showAll ? 3 : old->NumberOfCompletedObjectives());
    // The same condition on the old record decides in SaveFinishedLevel whether a run without a
    // colour switch can count. Change both together.
    if ((environment && environment->UnlockAllPlatforms()) || old->CanCompleteNoColorSwitchObjective())
        if (PlatformLockManager* locks = PlatformLockManager::Instance()) locks->UnlockAllPlatforms();
    // Coins, and crystals below, are hidden once an earlier attempt has earned their objective, or
    // by the testing switch.
    if (CoinManager* coins = CoinManager::Instance())
        coins->SetHideCoins(old->Objective(LevelDynamicData::ObjectiveEnum::Coins) || hideObjectives);
    if (CrystalManager* crystals = CrystalManager::Instance())
        crystals->SetHideCrystals(old->Objective(LevelDynamicData::ObjectiveEnum::Crystals) ||
                                  hideObjectives);

    // Must stay last: it turns the controls on and raises the first state event, so listeners find
    // the runner, pickups and platforms already set up.
    SetGameState(GameStateEnum::Playing);
}

// Acts only when the application is being paused. A game in play becomes Paused, or ends if it is
// a watched run; the second test is for a game that was already resuming.
void GameplayManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (_gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Paused);
    // A countdown must not run out while the game is unseen: back to the menu, still paused.
    if (_gameState == GameStateEnum::Resuming)
        if (PauseManager* pause = _coreManagers ? _coreManagers->GetPauseManager() : nullptr) {
            // The countdown is interrupted first, because the change to Paused calls PauseGame on
            // the same manager.
            pause->InterruptResume();
            SetGameState(GameStateEnum::Paused);
        }
}

// The state changes before the watch ends, so the HUD is hidden and the runner stopped by the time
// WatchSetup takes over. SetGameState also comes here when something tries to pause a watched run.
void GameplayManager::StopWatching() {
    if (!WatchSetup::IsWatching()) return;
    SetGameState(GameStateEnum::OutTransition);
    WatchSetup::End();
}

// Side effects run while _gameState still holds the old state; it is stored only after the switch,
// just before the event. Code called from inside the switch therefore sees the previous state
// through GameState(), while listeners of the event see the new one.
void GameplayManager::SetGameState(GameStateEnum state) {
    // Entering the current state again does nothing, so a second deadly hit cannot save or start
    // the death effect twice.
    if (state == _gameState) return;
    // A watched run has no pause menu: whatever would pause it ends it.
    const bool watching = WatchSetup::IsWatching();
    if (watching && state == GameStateEnum::Paused) {
        // The nested call made by StopWatching does the whole change to OutTransition, so this one
        // must return without storing Paused over it.
        StopWatching();
        return;
    }
    platform::Input::ResetInputAxes();
    // The controls work in Playing alone; each other state, the countdown included, turns them
    // off.
    if (GameControlsManager* controls = _gameControlsManager.Get())
        controls->SetDisableControls(state != GameStateEnum::Playing);

    MainGameParts* parts = _gamePartsManager.Get();
    PlayerController* player = parts ? parts->GetPlayerController() : nullptr;
    HUDManager* hud = _coreManagers ? _coreManagers->GetHUDManager() : nullptr;
    PauseManager* pause = _coreManagers ? _coreManagers->GetPauseManager() : nullptr;
    // Used when the runner dies or the level is left, so that the camera follow no longer has the
    // runner's body as its target.
    auto loseCameraTarget = [parts] {
        if (GameCameraFollow* follow = parts ? parts->GetGameCameraFollow() : nullptr)
            follow->SetTargetRigidBody2D(nullptr);
    };

    switch (state) {
        case GameStateEnum::Playing:
            // Runs at each entry to Playing, so also after a pause. In a watched run the HUD stays
            // without interaction.
            if (hud) hud->SetDisableInteraction(watching);
            break;
        case GameStateEnum::Resuming:
            // This only begins the resume. Playing follows when the pause manager raises
            // DidFinishResumingEvent.
            if (pause) pause->ResumeGame();
            break;
        case GameStateEnum::Dead:
            // Saved while the runner's body is still where it died, since the progress is measured
            // from its position.
            if (!watching) SavePartialProgress();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Dead);
            loseCameraTarget();
            // A watched run is not tried again: its death ends the watch, after the effect if
            // there is one.
            if (watching) {
                if (DeathEffect* death = parts ? parts->GetDeathEffect() : nullptr)
                    death->Present(kDeathFadeDuration, true, [] { WatchSetup::End(); });
                else
                    WatchSetup::End();
                break;
            }
            // The reload waits for the effect, or is requested at once without one. As LoadScene
            // replaces the scenes at the end of the frame, the state is still stored and the event
            // still raised below.
            if (DeathEffect* death = parts ? parts->GetDeathEffect() : nullptr)
                death->Present(kDeathFadeDuration, true,
                               [] { GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName()); });
            else
                ReloadActiveScene();
            break;
        case GameStateEnum::Finished: {
            // Must come before the next scene is requested, because it also fills
            // LevelCompleteSetup with this run's results.
            if (!watching) SaveFinishedLevel();
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->StopUpdatingTimeLabel = true;
                hud->SetHideAll(true);
            }
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Finished);
            if (TweenPosition* tween = parts ? parts->GameCameraTweenPosition() : nullptr)
                tween->SetTargetPos({0, 0, 1});
            // Declared as std::function and not auto, since a watched run replaces it with a
            // different lambda, which has a type of its own.
            std::function<void()> next = [] {
                GameScenesManager::LoadScene(GameScenesManager::LevelCompleteSceneName());
            };
            if (watching) next = [] { WatchSetup::End(); };
            if (FinishEffect* finish = parts ? parts->GetFinishEffect() : nullptr)
                finish->Present(next);
            else
                next();
            break;
        }
        case GameStateEnum::Paused:
            if (pause) pause->PauseGame();
            // A start effect that is still showing is brought to its end when the game pauses.
            if (StartEffect* start = parts ? parts->GetStartEffect() : nullptr) start->Finish();
            break;
        case GameStateEnum::OutTransition:
            if (hud) {
                hud->SetDisableInteraction(true);
                hud->SetHideAll(true);
            }
            // The Dead state of the runner serves here just to stop it. The game state is not
            // Dead, so neither the saving nor the reload of a death takes place.
            if (player) player->SetPlayerState(PlayerController::PlayerStateEnum::Dead);
            loseCameraTarget();
            break;
        // The value before Start has run; no caller asks for it.
        case GameStateEnum::Undefined:
            break;
    }
    _gameState = state;
    GameStateDidChangeEvent.Invoke(state);
}

void GameplayManager::OnPlayerDidHitDeadlyElement(PlayerController& controller) {
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    // With a checkpoint reached, a deadly hit is no death: the runner is put back there in the
    // checkpoint's colour, the state stays as it is, and nothing is saved or reloaded. Only
    // without one does the attempt end.
    if (Checkpoint* checkpoint = checkpoints ? checkpoints->LastCheckpoint() : nullptr) {
        controller.TeleportToPosition(checkpoint->GetTransform().Position(), checkpoint->RespawnColor());
        return;
    }
    if (_gameState == GameStateEnum::Playing) SetGameState(GameStateEnum::Dead);
}

void GameplayManager::OnHomeButtonPressed() {
    // Leaving counts as an unfinished attempt, so the distance reached is recorded first.
    SavePartialProgress();
    SetGameState(GameStateEnum::OutTransition);
    // Copied into locals so that the callback, which may run after a fade, carries its own values
    // and does not need this object.
    int world = _worldNum, level = _levelNum;
    auto home = [world, level] {
        // The setup has to be in place before the level selection scene is loaded, as it tells
        // that scene which level to show.
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::FadeFromBlack, world, level,
                                   false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
    };
    MainGameParts* parts = _gamePartsManager.Get();
    if (DeathEffect* death = parts ? parts->GetDeathEffect() : nullptr)
        death->Present(kLeaveFadeDuration, false, home);
    else
        home();
}

void GameplayManager::OnRestartButtonPressed() {
    // Hides the HUD and stops the runner for the short fade. No progress is written on this path.
    SetGameState(GameStateEnum::OutTransition);
    MainGameParts* parts = _gamePartsManager.Get();
    if (DeathEffect* death = parts ? parts->GetDeathEffect() : nullptr)
        death->Present(kLeaveFadeDuration, false,
                       [] { GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName()); });
    else
        ReloadActiveScene();
}

void GameplayManager::ReloadActiveScene() {
    GameScenesManager::LoadScene(GameScenesManager::ActiveSceneName());
}

float GameplayManager::ReachedProgress() const {
    EnvironmentManager* environment = _environment.Get();
    MainGameParts* parts = _gamePartsManager.Get();
    platform::Rigidbody2D* body = parts ? parts->PlayerRigidbody2D() : nullptr;
    // Without a runner, start or finish there is nothing to measure, and the progress is 0.
    if (!environment || !body || !environment->PlayerStart() || !environment->GetLevelFinish()) return 0.0f;
    float startX = environment->PlayerStart()->GetTransform().Position().x;
    float finishX = environment->GetLevelFinish()->GetTransform().Position().x;
    // With the start at x = 10 and the finish at 210, a runner at 60 gives 50 / 200 = 0.25, and
    // one at 220 gives 1.05. Equal start and finish would divide by zero, so they give 0.
    return finishX != startX ? (body->Position().x - startX) / (finishX - startX) : 0.0f;
}

void GameplayManager::SavePartialProgress() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    // Not completed, no objectives and no time: only the distance counts. It goes through the
    // merge because writing it directly would replace what earlier attempts have earned.
    LevelDynamicData attempt(false, ReachedProgress(), false, false, false, 0.0f);
    auto old = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
    data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum,
                                              GameDataManager::MergeLevelDynamicData(*old, attempt));
}

void GameplayManager::SaveFinishedLevel() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    // Fetched before the new record is written, since the merge, the colour switch objective and
    // the level complete scene all need the state from before this run.
    auto old = data->LevelDynamicDataForCurrentPlayer(_worldNum, _levelNum);
    const LevelStaticData& level = data->LevelStaticData(_worldNum, _levelNum);

    CoinManager* coins = CoinManager::Instance();
    CrystalManager* crystals = CrystalManager::Instance();
    const int pickedCoins = coins ? coins->NumberOfPickedCoins() : 0;
    const int totalCoins = coins ? coins->NumberOfCoins() : 0;
    const int pickedCrystals = crystals ? crystals->NumberOfPickedCrystals() : 0;
    const int totalCrystals = crystals ? crystals->NumberOfCrystals() : 0;
    // A level whose manager counts no coins passes, as 0 == 0, but one without a manager does not.
    // The same holds for crystals.
    const bool allCoins = coins && pickedCoins == totalCoins;
    const bool allCrystals = crystals && pickedCrystals == totalCrystals;
    MainGameParts* parts = _gamePartsManager.Get();
    PlayerController* player = parts ? parts->GetPlayerController() : nullptr;
    // Needs both a run without a switch and an old record that already allowed this objective.
    const bool noSwitch = player && !player->ColorSwitchWasUsed() && old->CanCompleteNoColorSwitchObjective();
    const float time = _timeManager ? _timeManager->LevelElapsedTime() : 0.0f;

    // Tutorials report no score. Elsewhere the time is sent in whole milliseconds, so 12.3456 s
    // becomes 12346.
    if (!level.IsTutorial())
        if (LeaderboardsManager* leaderboards = LeaderboardsManager::Instance())
            leaderboards->ReportScore(level.LeaderboardID(), ScoreForTime(time));

    const bool tutorial = level.IsTutorial();
    // A tutorial is stored as completed, with full progress and its time, but earns none of the
    // three objectives.
    LevelDynamicData attempt(true, 1.0f, !tutorial && allCoins, !tutorial && allCrystals,
                             !tutorial && noSwitch, time);
    data->SetLevelDynamicDataForCurrentPlayer(_worldNum, _levelNum,
                                              GameDataManager::MergeLevelDynamicData(*old, attempt));
    data->Save();
    // Gets this run's own counts and time together with the old record, not the merged one, so the
    // next scene can tell what is new.
    LevelCompleteSetup::Setup(_worldNum, _levelNum, time, pickedCoins, totalCoins, pickedCrystals,
                              totalCrystals, old);
}

}  // namespace game
