#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/LocalSettings.h"
#include "game/util/Singleton.h"

namespace game {

/// Reports finish times to the games service's leaderboards. Until the games service lands,
/// reports are logged and kept in memory (`ReportedScores`), which is what the level-complete
/// screen and the tests read.
class LeaderboardsManager : public PersistentSingleton<LeaderboardsManager> {
public:
    using LeaderboardScope = game::LeaderboardScope;

    struct ReportedScore {
        std::string leaderboardId;
        int64_t score;
    };

    /// `score` in milliseconds.
    void ReportScore(const std::string& leaderboardId, int64_t score);
    const std::vector<ReportedScore>& ReportedScores() const { return _reported; }

private:
    std::vector<ReportedScore> _reported;
};

}  // namespace game
