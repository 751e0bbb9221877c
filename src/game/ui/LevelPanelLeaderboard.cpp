/*
 * Loads and draws the leaderboard rows of a level panel and switches its animator on and off
 * around the request. LoadLeaderboardData enables the animator and notes the id; the answer ends
 * the loading state, fills the texts and starts the show animation, whose closing event disables
 * the animator again. Scope changes take a separate path, from the button handlers through
 * LocalSettings to Refresh, and reuse the stored texts.
 */
#include "game/ui/LevelPanelLeaderboard.h"

#include "game/ui/LeaderboardsManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

void LevelPanelLeaderboard::Awake() {
    if (_parts.friendsButton) _parts.friendsButton->GetGameObject().SetActive(false);
    if (_parts.everyoneButton) _parts.everyoneButton->GetGameObject().SetActive(false);
    if (_parts.animator) {
        platform::Ref<LevelPanelLeaderboard> self(this);
        // This handler turns the animator off after a successful load; after an error the answer
        // does so itself.
        _parts.animator->AddEventHandler(kShowFinishedEvent, [self] {
            if (LevelPanelLeaderboard* view = self.Get()) view->ShowAnimationDidFinish();
        });
    }
}

void LevelPanelLeaderboard::Start() {
    if (_parts.namesText) _parts.namesText->SetText("");
    if (_parts.timesText) _parts.timesText->SetText("");
    // Follows the blanking, so rows from an answer that came before Start are drawn again and not
    // lost.
    Refresh();
    platform::Ref<LevelPanelLeaderboard> self(this);
    _scopeChanged =
        LocalSettings::LevelSelelectionLeaderboardScopeHasChangedEvent().Subscribe([self](LeaderboardScope) {
            if (LevelPanelLeaderboard* view = self.Get()) view->Refresh();
        });
}

void LevelPanelLeaderboard::Refresh() {
    LeaderboardTexts::RefreshLeaderboardTexts(LocalSettings::LevelSelelectionLeaderboardScope(),
                                              _parts.namesText, _parts.timesText, _parts.friendsButton,
                                              _parts.everyoneButton, _friends, _everyone);
}

void LevelPanelLeaderboard::LoadLeaderboardData(const std::string& leaderboardID, bool onlyFromCache) {
    platform::Animator* animator = _parts.animator;
    if (animator) {
        // An earlier show animation or error may have left the animator disabled, so it is enabled
        // before its parameters change.
        animator->SetEnabled(true);
        // A cache-only request may get no answer, and only an answer clears the loading state, so
        // it is not shown for one.
        if (!onlyFromCache) animator->SetBool(kLoadingParameter, true);
    }
    // Must be set before the request: a cached answer arrives during the call and is compared with
    // this id.
    _leaderboardID = leaderboardID;
    LeaderboardsManager* manager = LeaderboardsManager::Instance();
    if (!manager) return;
    platform::Ref<LevelPanelLeaderboard> self(this);
    manager->Load3ScoresAroundCurrentPlayerInLeaderboard(
        leaderboardID, onlyFromCache,
        [self](bool error, const std::string& answeredID,
               std::shared_ptr<const CombinedLeaderboard> leaderboard) {
            LevelPanelLeaderboard* view = self.Get();
            // Compares with the latest requested id: if A and then B are asked for, a late answer
            // for A is dropped and the loading state stays up for B.
            if (!view || answeredID != view->_leaderboardID) return;
            platform::Animator* animator = view->_parts.animator;
            if (animator) {
                animator->SetBool(kLoadingParameter, false);
                // Steps the animator by 0.01 s so that the cleared flag takes effect now; after an
                // error it is disabled next and would get no later frame to leave the loading
                // state.
                animator->Advance(0.01f);
            }
            if (error) {
                if (animator) animator->SetEnabled(false);
                return;
            }
            if (leaderboard) {
                view->_friends = LeaderboardTexts::CreateNamesAndScores(&leaderboard->FriendsLeaderboard);
                view->_everyone = LeaderboardTexts::CreateNamesAndScores(&leaderboard->EveryoneLeaderboard);
                view->Refresh();
            }
            // Comes after Refresh, so the show animation starts with the new rows already in the
            // texts.
            if (animator) animator->SetBool(kShowParameter, true);
        });
}

void LevelPanelLeaderboard::SetAlpha(float alpha) {
    if (_parts.canvasGroup) _parts.canvasGroup->SetAlpha(alpha);
}

void LevelPanelLeaderboard::ShowAnimationDidFinish() {
    if (_parts.animator) _parts.animator->SetEnabled(false);
}

void LevelPanelLeaderboard::FriendsButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Friends);
}

void LevelPanelLeaderboard::EveryoneButtonPressed() {
    LocalSettings::SetLevelSelelectionLeaderboardScope(LeaderboardScope::Everyone);
}

}  // namespace game
