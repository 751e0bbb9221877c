#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "game/data/GameDynamicData.h"
#include "game/data/GameStaticData.h"
#include "game/util/Singleton.h"

namespace game {

/// The one owner of the game's data while it runs: the catalogue and the player's progress.
/// Created on first use (the intro scene touches it), it survives scene loads and saves the
/// progress when the application is paused or quits.
///
/// Progress lives in "GameDynamicData.dat" in the persistent data folder. Every save makes the
/// stream at once and hands it to the application's background writer, which replaces the file
/// atomically off the main thread (a finish never waits on the disk); the writer is flushed at
/// pause and quit. A file that cannot be read is renamed aside (and logged) rather than
/// overwritten, so the player's old data is never destroyed without a trace.
///
/// At creation it signs in to the device's games service; once signed in it starts the cloud,
/// merges the cloud copy of the progress into the local records and re-reports the best times.
/// Every save then also goes to the cloud slot "GameDynamicData". A sign-in that fails leaves
/// the game on its local file.
///
/// A reset of progress leaves a mark (`kCloudResetMarkKey`): until a save made after it has
/// reached the cloud, a cloud copy is ignored, so the reset progress never comes back.
///
/// Callers go through the lookups on every use and never keep the records' root, which a reset
/// or a cloud copy replaces whole. Main thread only.
class GameDataManager : public PersistentSingleton<GameDataManager> {
public:
    static constexpr const char* kGameStaticDataFileName = "GameStaticData";
    static constexpr const char* kGameDynamicDataFileName = "GameDynamicData.dat";
    static constexpr const char* kGameDynamicDataKey = "GameDynamicData";
    static constexpr const char* kFirstStartKey = "FirstGameStart";
    /// Stored-settings int: 1 from a reset of progress until a save has reached the cloud.
    static constexpr const char* kCloudResetMarkKey = "GameDynamicData.CloudResetPending";
    /// Suffix of the name an unreadable progress file is kept under.
    static constexpr const char* kUnreadableFileReason = "unreadable";

    /// Receives a best time to report: the leaderboard's service id and the score in milliseconds.
    using ScoreReporter = std::function<void(const std::string& leaderboardId, int score)>;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Catalogue. World and level numbers must exist in it.
    const game::GameStaticData& GameStaticData();
    int NumberOfWorlds();
    const game::WorldStaticData& WorldStaticData(int worldNum);
    const game::LevelStaticData& LevelStaticData(int worldNum, int levelNum);
    /// Replaces the catalogue (tools that play a level outside the authored catalogue).
    void ReplaceGameStaticData(game::GameStaticData catalogue);

    // Progress of the current player. Lookups create the records they read.
    game::GameDynamicData& GameDynamicData();
    std::shared_ptr<const LevelDynamicData> LevelDynamicDataForCurrentPlayer(int worldNum, int levelNum);
    std::shared_ptr<const LevelDynamicData> PresentedLevelDynamicDataForCurrentPlayer(int worldNum,
                                                                                      int levelNum);
    WorldDynamicData& WorldDynamicDataForCurrenctPlayer(int worldNum);
    void SetLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum,
                                             std::shared_ptr<const LevelDynamicData> data);
    void SetPresentedLevelDynamicDataForCurrentPlayer(int worldNum, int levelNum,
                                                      std::shared_ptr<const LevelDynamicData> data);
    void SetLastPlayedLevelForCurrentPlayer(int worldNum, int levelNum);
    int LastPlayedLevelNumForCurrentPlayer();
    int LastPlayedWorldNumForCurrentPlayer();

    /// The best of two records of one level (objectives or-ed, best finished time, larger
    /// progress, finished when either is).
    static std::shared_ptr<const LevelDynamicData> MergeLevelDynamicData(const LevelDynamicData& first,
                                                                         const LevelDynamicData& second);

    /// A leaderboard score: seconds × 1000 in single precision, rounded to the nearest whole
    /// millisecond with halves to the even neighbour (12.3456 s → 12346, 2.0005 s → 2000).
    static int LeaderboardScoreForTime(float seconds);

    /// Queues the progress file on the background writer (then the cloud copy, once there is a
    /// cloud).
    void Save();
    /// Deletes the progress file (queued on the background writer, after any pending save) and
    /// starts from empty records. The cloud copy is left alone;
    /// the next save overwrites it.
    void ResetProgress();

    /// A cloud copy arrived: when it reads as progress it is merged into the local records level by
    /// level, "FirstGameStart" is marked, the records are saved and every finished level's best
    /// time is re-reported. An absent or empty payload is no copy; an unreadable one, or any while
    /// a reset has not reached the cloud, leaves the local records.
    void ApplyCloudData(std::span<const uint8_t> payload);
    /// Where re-reported best times go; without one they are only logged.
    void SetScoreReporter(ScoreReporter reporter) { _scoreReporter = std::move(reporter); }

    /// The cloud was started after a successful sign-in.
    static bool IsTavrinCloudReady();
    /// Path of the progress file in the persistent data folder.
    static std::string GameDynamicDataPath();

private:
    struct CloudState {
        bool isTavrinCloudReady = false;
    };

    void EnsureLoaded();
    void LoadGameDynamicData();
    void InitTavrinSocial(const std::function<void()>& onSuccess, const std::function<void()>& onFailure);
    void InitTavrinCloud();
    void LoadCloudData();
    void ReportBestTimesToLeaderboards();
    /// False when the unreadable file could not be moved aside, so writing would destroy it.
    bool KeepUnreadableFile(const std::string& path);

    game::GameStaticData _gameStaticData;
    game::GameDynamicData _gameDynamicData;
    ScoreReporter _scoreReporter;
    bool _loaded = false;
    /// An unreadable progress file is still at the progress path (moving it aside failed).
    bool _unreadableFileInPlace = false;
};

}  // namespace game
