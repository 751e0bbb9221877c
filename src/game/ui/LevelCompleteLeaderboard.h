#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/ui/LeaderboardTexts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

/// The leaderboard block of the level-complete screen: the three entries around the player, as
/// rank and name in one text and their times in another, for the player's leaderboard scope.
/// Both scope buttons stay hidden (the friends and everyone lists are the same list here), but
/// their presses work and every view follows a scope change.
class LevelCompleteLeaderboard : public platform::Component {
public:
    struct Parts {
        platform::Text* namesText = nullptr;
        platform::Text* timesText = nullptr;
        platform::Button* friendsButton = nullptr;
        platform::Button* everyoneButton = nullptr;
    };
    LevelCompleteLeaderboard() = default;
    /// With its parts from the start, so that its creation step finds them.
    explicit LevelCompleteLeaderboard(const Parts& parts) : _parts(parts) {}
    void SetParts(const Parts& parts) { _parts = parts; }
    /// Keeps a button's listener for as long as the block lives.
    void KeepSubscription(platform::EventSubscription subscription) {
        _kept.push_back(std::move(subscription));
    }

    /// Asks the leaderboards manager for `leaderboardID`; `completion` hears true once the texts
    /// show it, false on an error. An answer for another id, or one arriving after the block is
    /// gone, is dropped.
    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache,
                             std::function<void(bool success)> completion);
    void FriendsButtonPressed();
    void EveryoneButtonPressed();

    void Awake() override;
    void Start() override;

    const LeaderboardListTexts& FriendsTexts() const { return _friends; }
    const LeaderboardListTexts& EveryoneTexts() const { return _everyone; }

private:
    void Refresh();

    Parts _parts;
    LeaderboardListTexts _friends, _everyone;
    platform::EventSubscription _scopeChanged;
    std::vector<platform::EventSubscription> _kept;
};

}  // namespace game
