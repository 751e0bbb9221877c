#pragma once

#include <cstdint>
#include <optional>

#include "game/gameplay/QuillibarColor.h"
#include "game/util/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class LevelFinish;

/// A level scene's own settings: where and in which colour the runner starts, the finish, the
/// look, and three testing switches. One per level scene.
class EnvironmentManager : public Singleton<EnvironmentManager> {
public:
    enum class EnvironmentTypeEnum { Ocean = 0, Jungle = 1, Halloween = 2, Tavrin = 3 };

    struct Settings {
        bool showAllSpeedUpPickups = false;
        bool hideAllObjectivePickups = false;
        bool unlockAllPlatforms = false;
        QuillibarColor playerStartColor = QuillibarColor::Blue;
        EnvironmentTypeEnum environmentType = EnvironmentTypeEnum::Ocean;
        /// The hash of the level file the scene was built from (0: built in code).
        uint64_t levelFileHash = 0;
    };

    /// The level's own runner values, applied to the runner when it is created.
    struct RunnerOverrides {
        std::optional<float> force;
        std::optional<platform::Vector2> startVelocity;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    const RunnerOverrides& GetRunnerOverrides() const { return _runnerOverrides; }
    void SetRunnerOverrides(const RunnerOverrides& overrides) { _runnerOverrides = overrides; }
    const Settings& GetSettings() const { return _settings; }
    bool ShowAllSpeedUpPickups() const { return _settings.showAllSpeedUpPickups; }
    bool HideAllObjectivePickups() const { return _settings.hideAllObjectivePickups; }
    bool UnlockAllPlatforms() const { return _settings.unlockAllPlatforms; }
    QuillibarColor PlayerStartColor() const { return _settings.playerStartColor; }
    EnvironmentTypeEnum EnvironmentType() const { return _settings.environmentType; }

    /// The start point: an object of the level scene.
    platform::GameObject* PlayerStart() const { return _playerStart.Get(); }
    void SetPlayerStart(platform::GameObject* start) { _playerStart = start; }
    LevelFinish* GetLevelFinish() const { return _levelFinish.Get(); }
    void SetLevelFinish(platform::Ref<LevelFinish> finish) { _levelFinish = std::move(finish); }

    /// Warns about every testing switch that is on.
    void Awake() override;

private:
    Settings _settings;
    RunnerOverrides _runnerOverrides;
    platform::Ref<platform::GameObject> _playerStart;
    platform::Ref<LevelFinish> _levelFinish;
};

}  // namespace game
