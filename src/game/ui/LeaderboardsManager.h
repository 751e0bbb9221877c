#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/LocalSettings.h"
#include "game/util/Singleton.h"
#include "platform/device/games/GamesService.h"

namespace game {

/// One entry of a leaderboard extract. Only `rank`, `playerId`, `formattedScore` and
/// `displayName` are set by the loader; the name is the service's sanitised one.
struct GPGScore {
    std::string leaderboardId;
    double rank = 0.0;
    double writeTimestamp = 0.0;
    std::string avatarUrl;
    std::string avatarUrlHiRes;
    std::string formattedRank;
    int64_t value = 0;
    std::string scoreTag;
    std::string playerId;
    std::string formattedScore;
    std::string displayName;
};

/// A loaded extract: the friends list and the everyone list (the same list here), stamped with
/// the unscaled time it was made at.
class CombinedLeaderboard {
public:
    CombinedLeaderboard(std::vector<GPGScore> friends, std::vector<GPGScore> everyone);
    std::vector<GPGScore> FriendsLeaderboard;
    std::vector<GPGScore> EveryoneLeaderboard;
    /// Seconds of unscaled time since it was made.
    float TimeSinceCreated() const;

private:
    float _creationTime;
};

/// Loads the three entries around the player of a level's leaderboard and reports finish times.
/// Each loaded extract is kept with its time; one younger than `kMaxCacheTime` answers requests
/// without asking the service. Scores are milliseconds.
class LeaderboardsManager : public PersistentSingleton<LeaderboardsManager> {
public:
    using LeaderboardScope = game::LeaderboardScope;
    using Completion = std::function<void(bool error, const std::string& leaderboardID,
                                          std::shared_ptr<const CombinedLeaderboard> leaderboard)>;

    static constexpr float kMaxCacheTime = 300.0f;

    struct ReportedScore {
        std::string leaderboardId;
        int64_t score;
    };

    /// Answers from a fresh cached extract at once; with `onlyFromCache` and nothing fresh, not at
    /// all; when signed in, after loading; otherwise at once with an error. A sign-in that fails
    /// during the load answers with an error too. The answer carries the requested id.
    void Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID, bool onlyFromCache,
                                                     Completion completion);
    /// `score` in milliseconds; the answer is only logged.
    void ReportScore(const std::string& leaderboardId, int64_t score);
    /// What was reported in this run, in order.
    const std::vector<ReportedScore>& ReportedScores() const { return _reported; }

private:
    void Load(const std::string& leaderboardID, Completion completion, bool recalled);
    void Loaded(const std::string& leaderboardID, const platform::GamesScoresResult& result,
                Completion completion);

    std::map<std::string, std::shared_ptr<const CombinedLeaderboard>> _leaderboards;
    std::vector<ReportedScore> _reported;
};

}  // namespace game
