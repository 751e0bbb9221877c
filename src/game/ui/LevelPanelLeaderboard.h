#pragma once

#include <string>
#include <vector>

#include "game/ui/LeaderboardTexts.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace platform {
class Animator;
class Button;
class CanvasGroup;
class Text;
}  // namespace platform

namespace game {

/// The leaderboard block of a level panel: the three entries around the player for the
/// player's scope, with a loading state while the request runs and a show animation when it
/// answered. The animator's booleans "LeaderboardLoading" and "ShowLeaderboard" drive them; the
/// show animation ends with the clip event "ShowAnimationDidFinish" (registered here), which
/// turns the animator off again. Its button raises `LeaderboardButtonPressedEvent` (the panel
/// opens the service's leaderboard screen for it).
class LevelPanelLeaderboard : public platform::Component {
public:
    static constexpr const char* kLoadingParameter = "LeaderboardLoading";
    static constexpr const char* kShowParameter = "ShowLeaderboard";
    static constexpr const char* kShowFinishedEvent = "ShowAnimationDidFinish";

    struct Parts {
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* namesText = nullptr;
        platform::Text* timesText = nullptr;
        platform::Button* friendsButton = nullptr;
        platform::Button* everyoneButton = nullptr;
        platform::Animator* animator = nullptr;
    };
    LevelPanelLeaderboard() = default;
    /// With its parts from the start, so that its creation step finds them.
    explicit LevelPanelLeaderboard(const Parts& parts) : _parts(parts) {}
    void SetParts(const Parts& parts) { _parts = parts; }
    /// Keeps a button's listener for as long as the block lives.
    void KeepSubscription(platform::EventSubscription subscription) {
        _kept.push_back(std::move(subscription));
    }

    platform::Event<> LeaderboardButtonPressedEvent;

    /// Shows the loading state (unless only the cache is asked) and asks for `leaderboardID`;
    /// only the answer for the last requested id is shown.
    void LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache);
    /// The block's opacity (its canvas group's alpha).
    void SetAlpha(float alpha);
    /// The last requested id (the name keeps its historic spelling).
    const std::string& LeaderdoardID() const { return _leaderboardID; }
    void FriendsButtonPressed();
    void EveryoneButtonPressed();
    void LeaderboardButtonPressed() { LeaderboardButtonPressedEvent.Invoke(); }
    void ShowAnimationDidFinish();

    void Awake() override;
    void Start() override;

    const LeaderboardListTexts& FriendsTexts() const { return _friends; }
    const LeaderboardListTexts& EveryoneTexts() const { return _everyone; }

private:
    void Refresh();

    Parts _parts;
    std::string _leaderboardID;
    LeaderboardListTexts _friends, _everyone;
    platform::EventSubscription _scopeChanged;
    std::vector<platform::EventSubscription> _kept;
};

}  // namespace game
