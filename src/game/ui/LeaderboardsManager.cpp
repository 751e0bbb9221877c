/*
 * Answers leaderboard requests from a cache keyed by id or through a chain of asynchronous service
 * calls. A cache miss goes to Load, which signs in first if it has to and asks for the scores;
 * Loaded then fetches the players' profiles, joins them to the scores, caches the extract and
 * delivers it. Callbacks that need the manager hold a Ref and test it, since they may run after it
 * is gone. Extracts are shared and constant, so a receiver may keep one after the cache has
 * replaced it.
 */
#include "game/ui/LeaderboardsManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "game/services/TavrinSocial.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

// The stamp is taken when the extract is built, after the profiles have arrived, so its age does
// not include the time spent loading.
CombinedLeaderboard::CombinedLeaderboard(std::vector<GPGScore> friends, std::vector<GPGScore> everyone)
    : FriendsLeaderboard(std::move(friends)),
      EveryoneLeaderboard(std::move(everyone)),
      _creationTime(static_cast<float>(platform::Time::UnscaledTime())) {}

float CombinedLeaderboard::TimeSinceCreated() const {
    return static_cast<float>(platform::Time::UnscaledTime()) - _creationTime;
}

void LeaderboardsManager::Load3ScoresAroundCurrentPlayerInLeaderboard(const std::string& leaderboardID,
                                                                      bool onlyFromCache,
                                                                      Completion completion) {
    // An extract aged exactly 300 s still counts as fresh; an older one stays in the map until a
    // new load for the same id overwrites it.
    if (const auto it = _leaderboards.find(leaderboardID);
        it != _leaderboards.end() && it->second->TimeSinceCreated() <= kMaxCacheTime) {
        // The completion runs before this method returns, so a caller must have its own state
        // ready before it asks.
        if (completion) completion(false, leaderboardID, it->second);
        return;
    }
    // The completion is dropped here, so a caller must not show a waiting state that only an
    // answer would end.
    if (onlyFromCache) return;
    // Passing false for `recalled` leaves Load one sign-in attempt, after which it may call itself
    // a single time.
    if (TavrinSocial::IsSignedIn()) return Load(leaderboardID, std::move(completion), false);
    if (completion) completion(true, leaderboardID, nullptr);
}

void LeaderboardsManager::Load(const std::string& leaderboardID, Completion completion, bool recalled) {
    platform::GamesService& service = platform::GamesService::Current();
    platform::Ref<LeaderboardsManager> self(this);
    if (!service.IsAuthenticated()) {
        platform::Log::Info("[Test] Not authenticated can't load leaderboard");
        service.Authenticate(
            true, [self, leaderboardID, completion, recalled](platform::SignInStatusEnum status) {
                LeaderboardsManager* manager = self.Get();
                // Once only: a service that says yes and stays signed out ends here.
                if (status == platform::SignInStatusEnum::Success && manager && !recalled) {
                    platform::Log::Info("[Test] Recalling method");
                    return manager->Load(leaderboardID, completion, true);
                }
                // Reached by a refused sign-in, by a manager that has gone, and by a second round
                // that still finds the service signed out.
                platform::Log::Error(std::string("Failed to authenticate before leaderboard load ") +
                                     platform::SignInStatusName(status));
                // Answered all the same, so no loading indicator waits for ever.
                if (completion) completion(true, leaderboardID, nullptr);
            });
        return;
    }
    platform::Log::Info("[Test] Loading leaderboard " + leaderboardID);
    service.LoadScores(leaderboardID, 3,
                       [self, leaderboardID, completion](platform::GamesScoresResult result) {
                           if (LeaderboardsManager* manager = self.Get())
                               manager->Loaded(leaderboardID, result, completion);
                       });
}

void LeaderboardsManager::Loaded(const std::string& leaderboardID, const platform::GamesScoresResult& result,
                                 Completion completion) {
    const bool hasPlayerScore = result.valid && result.playerScore.has_value();
    std::unordered_map<std::string, platform::GamesScore> byUser;
    std::vector<std::string> ids;
    for (const platform::GamesScore& score : result.scores) {
        // The first score of a user wins; a repeat fails to insert and is skipped, so `ids` asks
        // for each profile once.
        if (!byUser.emplace(score.userId, score).second) continue;
        ids.push_back(score.userId);
        platform::Log::Info("Adding user " + score.userId + " rank " + std::to_string(score.rank));
    }
    const std::optional<platform::GamesPlayer> me = platform::GamesService::Current().LocalUser();
    const int playerRank = hasPlayerScore ? result.playerScore->rank : 0;
    const std::string myId = me ? me->id : std::string();
    platform::Ref<LeaderboardsManager> self(this);
    // The lookup table and the player's details are captured by value because the callback can run
    // after this method's locals are gone.
    platform::GamesService::Current().LoadUsers(
        ids, [self, byUser, leaderboardID, completion, hasPlayerScore, playerRank,
              myId](std::vector<std::optional<platform::GamesPlayer>> profiles) {
            LeaderboardsManager* manager = self.Get();
            if (!manager) return;
            platform::Log::Info("Loaded users");
            // Kept in the order they came and sorted stably by rank, so tied ranks keep both rows.
            std::vector<GPGScore> list;
            // Profiles are matched to scores by user id, not by position, so a gap in the answer
            // cannot shift a name onto another player's score. A row needs both a profile and a
            // score.
            for (const std::optional<platform::GamesPlayer>& profile : profiles) {
                if (!profile) continue;
                const auto it = byUser.find(profile->id);
                if (it == byUser.end()) continue;
                GPGScore entry;
                entry.displayName = profile->userName;
                entry.playerId = profile->id;
                entry.rank = it->second.rank;
                entry.formattedScore = it->second.formattedValue;
                list.push_back(std::move(entry));
                platform::Log::Info("Adding score");
            }
            // A player rank of -1 would sort to the top, so the player's row is placed after the
            // others: with rows at 7, 8 and -1 it becomes 9. The search starts at 0, so a player
            // alone in the list gets rank 1.
            if (hasPlayerScore && playerRank == -1) {
                double highest = 0.0;
                for (const GPGScore& entry : list) highest = std::max(highest, entry.rank);
                for (GPGScore& entry : list)
                    if (entry.playerId == myId) entry.rank = 1.0 + highest;
            }
            // Has to follow the rank replacement above, or the player's row would be ordered by
            // its old value.
            std::stable_sort(list.begin(), list.end(),
                             [](const GPGScore& a, const GPGScore& b) { return a.rank < b.rank; });
            auto combined = std::make_shared<const CombinedLeaderboard>(list, list);
            // Stored before the completion runs, so a request for the same id made inside it is
            // answered from the cache.
            manager->_leaderboards[leaderboardID] = combined;
            if (completion) completion(false, leaderboardID, combined);
        });
}

void LeaderboardsManager::ReportScore(const std::string& leaderboardId, int64_t score) {
    // Recorded before the service answers and whatever it answers, so ReportedScores also lists
    // reports that failed.
    _reported.push_back({leaderboardId, score});
    platform::GamesService::Current().ReportScore(score, leaderboardId, [leaderboardId, score](bool ok) {
        platform::Log::Info("report score to leaderboard " + leaderboardId +
                            (ok ? " successful with score " : " failed with score ") + std::to_string(score));
    });
}

}  // namespace game
