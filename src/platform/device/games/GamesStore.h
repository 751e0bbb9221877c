#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/games/GamesService.h"

struct sqlite3;

namespace platform {

/// The local games service's records in one SQLite database: profiles (the current one is the
/// signed-in player), best scores per leaderboard, achievement progress and saved-game slots
/// with their unmerged versions.
///
/// Synchronous; one thread at a time (the local service's worker, or the main thread in tests).
/// Every statement binds its values, none is built from text. SQLite's journal (WAL) keeps the
/// file whole when the process is killed mid-write.
class GamesStore {
public:
    static constexpr int kSchemaVersion = 1;

    struct OpenResult {
        std::unique_ptr<GamesStore> store;
        /// Why the store could not be opened (none when it was).
        std::string error;
        /// A damaged database was renamed to this path and a fresh one made.
        std::string movedAsideTo;
    };

    /// Opens or creates the database at `path` (":memory:" for one in memory). A file that is not
    /// a readable database is renamed aside ("<path>.damaged-<n>") and a fresh one made. A file
    /// of a newer schema is refused and left alone.
    static OpenResult Open(const std::string& path);
    ~GamesStore();
    GamesStore(const GamesStore&) = delete;
    GamesStore& operator=(const GamesStore&) = delete;

    // Profiles.
    /// The current profile; when there is none, a new one named `defaultName` becomes current.
    std::optional<GamesPlayer> CurrentProfile(const std::string& defaultName);
    /// Makes the profile of that name current, creating it when missing.
    std::optional<GamesPlayer> UseProfile(const std::string& name);
    std::optional<GamesPlayer> Profile(const std::string& id);
    std::vector<GamesPlayer> Profiles();

    // Leaderboards (lower scores are better).
    bool ReportScore(const std::string& profileId, const std::string& leaderboardId, int64_t score);
    /// Up to `rows` rows around the profile's own row (the top rows when it has none). Ranks are
    /// distinct: ties go to the earlier submission.
    GamesScoresResult Scores(const std::string& profileId, const std::string& leaderboardId, int rows);
    /// The first `count` rows of a board with the players' names, best first.
    std::vector<std::pair<GamesScore, std::string>> TopScores(const std::string& leaderboardId, int count);
    /// The boards that have scores, by id.
    std::vector<std::string> Leaderboards();

    // Achievements.
    bool ReportAchievement(const std::string& profileId, const std::string& id, double percent);
    std::vector<GamesAchievement> Achievements(const std::string& profileId);
    bool ResetAchievements(const std::string& profileId);

    // Saved games.
    std::pair<SavedGameStatusEnum, SavedGameMetadata> OpenSlot(const std::string& profileId,
                                                               const std::string& name,
                                                               ConflictStrategyEnum strategy);
    std::pair<SavedGameStatusEnum, SavedGameMetadata> CommitSlot(const std::string& profileId,
                                                                 const SavedGameMetadata& slot,
                                                                 int64_t totalPlayedMs,
                                                                 const std::vector<uint8_t>& bytes);
    std::pair<SavedGameStatusEnum, std::vector<uint8_t>> ReadSlot(const std::string& profileId,
                                                                  const SavedGameMetadata& slot);
    void DeleteSlot(const std::string& profileId, const SavedGameMetadata& slot);
    std::vector<SavedGameMetadata> Slots(const std::string& profileId);

    /// The last SQLite error text (for logs).
    const std::string& LastError() const { return _lastError; }

private:
    explicit GamesStore(sqlite3* db) : _db(db) {}
    bool Exec(const char* sql);
    int64_t NextSequence();

    sqlite3* _db;
    std::string _lastError;
};

/// A score as the service formats it: the plain milliseconds below a minute ("26650"), the
/// game's own time format "m:ss.mmm" from a minute on ("1:05.432").
std::string FormatScoreMilliseconds(int64_t milliseconds);

}  // namespace platform
