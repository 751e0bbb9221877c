/*
 * Backs the sub-screens of the settings: the animator and the sound manager are both optional
 * here, so a missing one does not stop the way back.
 */
#include "game/menus/SmallMenuManagers.h"

#include "game/audio/MenuSoundManager.h"
#include "game/flow/GameScenesManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void SettingsSubMenuManager::Start() {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}

void SettingsSubMenuManager::BackButtonPressed() {
    // Checked first, so a second press during the transition neither repeats the sound nor asks
    // for the scene again.
    if (GameScenesManager::IsInTransition()) return;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(GameScenesManager::kSettingsSceneName, kTransitionSeconds);
}

}  // namespace game
