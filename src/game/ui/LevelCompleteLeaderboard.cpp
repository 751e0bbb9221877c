/*
 * Draws leaderboard rows on the level-complete screen from two stored text pairs, one for each
 * scope. LoadLeaderboardData fills both pairs from an extract, and Refresh shows the one chosen by
 * the scope in LocalSettings. The button handlers change only that setting; the redraw comes
 * through the subscription made in Start.
 */
#include "game/ui/LevelCompleteLeaderboard.h"

#include "game/ui/LeaderboardsManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

// The parts must be set before this runs, since a button assigned later is not hidden; null parts
// are skipped.
void LevelCompleteLeaderboard::Awake() {
    Refresh();
    if (_parts.friendsButton) _parts.friendsButton->GetGameObject().SetActive(false);
    if (_parts.everyoneButton) _parts.everyoneButton->GetGameObject().SetActive(false);
}

void LevelCompleteLeaderboard::Start() {
    if (_parts.namesText) _parts.namesText->SetText("");
    if (_parts.timesText) _parts.timesText->SetText("");
    platform::Ref<LevelCompleteLeaderboard> self(this);
    // Held as a member so that the subscription lasts as long as the block does.
    _scopeChanged =
        LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Subscribe([self](LeaderboardScope) {
            if (LevelCompleteLeaderboard* view = self.Get()) view->Refresh();
        });
}

void LevelCompleteLeaderboard::Refresh() {
    LeaderboardTexts::RefreshLeaderboardTexts(LocalSettings::LevelSelelectionLeaderboardScope(),
                                              _parts.namesText, _parts.timesText, _parts.friendsButton,
                                              _parts.everyoneButton, _friends, _everyone);
}

void LevelCompleteLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache,
                                                   std::function<void(bool success)> completion) {
    LeaderboardsManager* manager = LeaderboardsManager::Instance();
    // Without a manager nothing is requested and `completion` is not called.
    if (!manager) return;
    platform::Ref<LevelCompleteLeaderboard> self(this);
    manager->Load3ScoresAroundCurrentPlayerInLeaderboard(
        leaderboardID, onlyFromCache,
        [self, leaderboardID, completion](bool error, const std::string& answeredID,
                                          std::shared_ptr<const CombinedLeaderboard> leaderboard) {
            LevelCompleteLeaderboard* view = self.Get();
            // A dropped answer does not reach `completion` either, so the caller hears nothing in
            // this case.
            if (!view || answeredID != leaderboardID) return;
            if (error) {
                if (completion) completion(false);
                return;
            }
            if (leaderboard) {
                // Both pairs are built at once, so a later scope change needs only Refresh and no
                // new request; an error returns above and leaves the earlier texts in place.
                view->_friends = LeaderboardTexts::CreateNamesAndScores(&leaderboard->FriendsLeaderboard);
                view->_everyone = LeaderboardTexts::CreateNamesAndScores(&leaderboard->EveryoneLeaderboard);
                view->Refresh();
            }
            if (completion) completion(true);
        });
}

void LevelCompleteLeaderboard::FriendsButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
}

void LevelCompleteLeaderboard::EveryoneButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
}

}  // namespace game
