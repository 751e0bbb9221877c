/*
 * Runs the settings screen in two states, told apart by one flag: the plain screen, whose buttons
 * leave for other scenes, and the open reset dialogue, which keeps the screen behind it from
 * taking input. Opening sets the flag and either answer clears it. The exit routine does not check
 * for a running transition itself, so each button handler that leaves must do so first.
 */
#include "game/menus/SettingsMenuManager.h"

#include "game/audio/MenuSoundManager.h"
#include "game/data/AchievementsManager.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {
void PlayMove() {
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}
void SelectIfPad(platform::GameObject* object) {
    // Keys and pads keep a selection; a pointer's tap leaves none to move.
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events && object && events->CurrentSelectedGameObject()) events->SetSelectedGameObject(object);
}
}  // namespace

void SettingsMenuManager::SetParts(platform::Animator* animator, platform::CanvasGroup* screenGroup,
                                   platform::GameObject* dialogueCancelButton,
                                   platform::GameObject* resetButton) {
    _animator = animator;
    _screenGroup = screenGroup;
    _dialogueCancelButton = dialogueCancelButton;
    _resetButton = resetButton;
}

void SettingsMenuManager::Start() { PlayMove(); }

void SettingsMenuManager::LeaveTo(const char* sceneName) {
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("MoveDown");
    PlayMove();
    GameScenesManager::TransitionToScene(sceneName, kTransitionSeconds);
}

// Three outcomes in order: a running transition swallows the press, an open dialogue is cancelled,
// and otherwise the screen leaves for the main menu.
void SettingsMenuManager::BackButtonPressed() {
    if (GameScenesManager::IsInTransition()) return;
    if (_dialogueShown) {
        // Back while the dialogue is open answers it with "cancel".
        ResetDialogueButtonPressed(false);
        return;
    }
    LeaveTo(GameScenesManager::kMainMenuSceneName);
}

void SettingsMenuManager::CreditsButtonPressed() {
    if (GameScenesManager::IsInTransition()) return;
    LeaveTo(GameScenesManager::kCreditsSceneName);
}

void SettingsMenuManager::HelpButtonPressed() {
    if (GameScenesManager::IsInTransition()) return;
    LeaveTo(GameScenesManager::kHelpSceneName);
}

void SettingsMenuManager::ResetProgressButtonPressed() {
    _dialogueShown = true;
    if (platform::CanvasGroup* group = _screenGroup.Get()) group->SetInteractable(false);
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(kShowResetDialogueParameter, true);
    // With a selection in use, a confirm press right after opening lands on cancel and not on the
    // reset.
    SelectIfPad(_dialogueCancelButton.Get());
}

void SettingsMenuManager::ResetDialogueButtonPressed(bool reset) {
    // Once answered, the dialogue ignores further presses, so a quick second one cannot reset
    // twice.
    if (!_dialogueShown) return;
    if (reset) {
        if (GameDataManager* data = GameDataManager::Instance()) {
            data->ResetProgress();
            AchievementsManager::ResetAchievements();
            // Saving comes last, so that it writes the state left by the reset and not the old
            // progress.
            data->Save();
        }
    }
    _dialogueShown = false;
    if (platform::CanvasGroup* group = _screenGroup.Get()) group->SetInteractable(true);
    if (platform::Animator* animator = _animator.Get()) animator->SetBool(kShowResetDialogueParameter, false);
    // The selection returns to the button that opened the dialogue, since the cancel button
    // belongs to the part now closing.
    SelectIfPad(_resetButton.Get());
}

}  // namespace game
