#include "game/ui/LeaderboardsManager.h"

#include "platform/core/Log.h"

namespace game {

void LeaderboardsManager::ReportScore(const std::string& leaderboardId, int64_t score) {
    _reported.push_back({leaderboardId, score});
    platform::Log::Info("[LeaderboardsManager] ReportScore " + leaderboardId + " " + std::to_string(score) +
                        " (games service not connected: kept locally)");
}

}  // namespace game
