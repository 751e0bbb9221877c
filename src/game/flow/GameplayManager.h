#pragma once

#include <memory>

#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

class MainGameParts;
class CoreManagers;
class TimeManager;
class GameControlsManager;
class EnvironmentManager;
class LevelDynamicData;
class PlayerController;

/// Runs one attempt at one level in the main game scene: starts it, owns the game state and
/// every change of it, decides what a death means, records the attempt in the progress, reports
/// the finish time and hands over to the next scene. A new attempt reloads the scene.
class GameplayManager : public Singleton<GameplayManager> {
public:
    enum class GameStateEnum {
        Undefined = 0,
        Playing = 1,
        Resuming = 2,
        Dead = 3,
        Finished = 4,
        Paused = 5,
        OutTransition = 6,
    };

    /// Raised after every change of state, with the new state.
    platform::Event<GameStateEnum> GameStateDidChangeEvent;

    GameStateEnum GameState() const { return _gameState; }
    bool IsTutorial() const;
    int WorldNum() const { return _worldNum; }
    int LevelNum() const { return _levelNum; }

    /// The leaderboard score of a finish time: milliseconds, computed in single precision and
    /// rounded to the nearest integer with halves to the even neighbour.
    static int64_t ScoreForTime(float seconds);
    /// How far the runner got: (x − start x) ÷ (finish x − start x), not clamped.
    float ReachedProgress() const;

    /// While a kept run is watched (`WatchSetup`): stops the runner and ends the watch, which
    /// goes back where it came from. Does nothing otherwise.
    void StopWatching();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetGameState(GameStateEnum state);
    void OnPlayerDidHitDeadlyElement(PlayerController& controller);
    void OnHomeButtonPressed();
    void OnRestartButtonPressed();
    void SavePartialProgress();
    void SaveFinishedLevel();
    void ReloadActiveScene();

    GameStateEnum _gameState = GameStateEnum::Undefined;
    int _worldNum = 0;
    int _levelNum = 0;
    platform::Ref<MainGameParts> _gamePartsManager;
    platform::Ref<CoreManagers> _coreManagers;
    platform::Ref<TimeManager> _timeManager;
    platform::Ref<GameControlsManager> _gameControlsManager;
    platform::Ref<EnvironmentManager> _environment;

    platform::EventSubscription _deathSubscription;
    platform::EventSubscription _pauseButtonSubscription;
    platform::EventSubscription _continueSubscription;
    platform::EventSubscription _resumedSubscription;
    platform::EventSubscription _homeSubscription;
    platform::EventSubscription _restartSubscription;
    platform::EventSubscription _finishSubscription;
};

}  // namespace game
