/*
 * Runs the four choices of one screen along the same path: pass the gate in Leave, change the
 * progress if the choice asks for it, start the fade and ask for the main menu. The progress
 * changes before the transition is asked for, so the next scene finds it ready. Without an
 * animator the fade is skipped and the scene change is still requested.
 */
#include "game/demo/BetatestManager.h"

#include "game/data/GameDataManager.h"
#include "game/demo/DemoProgress.h"
#include "game/flow/GameScenesManager.h"
#include "platform/anim/Animator.h"

namespace game {

void BetatestManager::SetAnimator(platform::Animator* animator) { _animator = animator; }

// Nothing here sets the flag back, so a press during the 0.4 s fade is refused; otherwise a late
// reset could still wipe the progress after Continue was chosen.
bool BetatestManager::Leave() {
    if (_leaving) return false;
    _leaving = true;
    return true;
}

void BetatestManager::StartFromTheBeginningButtonPressed() {
    if (!Leave()) return;
    if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

void BetatestManager::ContinueButtonPressed() {
    if (!Leave()) return;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

void BetatestManager::UnlockAllButtonPressed() {
    if (!Leave()) return;
    DemoProgress::UnlockAll();
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

void BetatestManager::CompleteAllButtonPressed() {
    if (!Leave()) return;
    DemoProgress::CompleteAll();
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    GameScenesManager::TransitionToScene(GameScenesManager::kMainMenuSceneName, kTransitionDuration);
}

}  // namespace game
