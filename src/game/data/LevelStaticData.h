#pragma once

#include <string>

#include "game/data/Medal.h"

namespace game {

/// One authored level of the catalogue: the scene that holds it, how it is shown and unlocked,
/// its medal thresholds and its leaderboard. Read-only once loaded.
class LevelStaticData {
public:
    /// Creation values; every field is authored in the catalogue file.
    struct Definition {
        std::string name;                 ///< asset name, used in log lines; the scene name when not authored
        std::string sceneName;            ///< the scene loaded to play the level
        std::string levelID;              ///< identifier shown to the player
        bool isTutorial = false;          ///< no score, no objectives, not counted by the achievements
        float timeForGoldMedal = 0.0f;    ///< seconds of game time; a finish at or below earns gold
        float timeForSilverMedal = 0.0f;  ///< seconds; at or below earns silver; never below gold
        int quillibarsToUnlock = 0;       ///< completed objectives over all worlds needed to unlock
        std::string leaderboardID;        ///< local name of the level's leaderboard in TavrinConfig
    };

    LevelStaticData() = default;
    explicit LevelStaticData(Definition definition);

    const std::string& Name() const { return _name; }
    const std::string& SceneName() const { return _sceneName; }
    const std::string& LevelID() const { return _levelID; }
    bool IsTutorial() const { return _isTutorial; }
    float TimeForGoldMedal() const { return _timeForGoldMedal; }
    float TimeForSilverMedal() const { return _timeForSilverMedal; }
    int QuillibarsToUnlock() const { return _quillibarsToUnlock; }
    /// The local leaderboard name as authored (what `LeaderboardID` looks up).
    const std::string& LocalLeaderboardID() const { return _leaderboardID; }

    /// The games-service id of the level's leaderboard, looked up in the TavrinConfig list on
    /// every call (nothing is cached). Empty, with an error logged, when the list has no entry
    /// for this level's local name.
    std::string LeaderboardID() const;

    /// Gold at or below the gold time, else silver at or below the silver time, else bronze.
    Medal::MedalTypeEnum MedalTypeForTime(float time) const;
    /// The threshold of the next better medal for `time`: 0 when gold is already reached.
    float NextMedalTimeForTime(float time) const;

private:
    std::string _name;
    std::string _sceneName;
    std::string _levelID;
    bool _isTutorial = false;
    float _timeForGoldMedal = 0.0f;
    float _timeForSilverMedal = 0.0f;
    int _quillibarsToUnlock = 0;
    std::string _leaderboardID;
};

}  // namespace game
