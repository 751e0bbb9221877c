/*
 * Connects the main menu's buttons to scene changes and to the games service. Waking asks for
 * authentication and enables the service button, and starting plays the menu-move sound. The scene
 * buttons go through one shared exit routine, which makes the transition check, while the service
 * button stays on the menu and branches on the sign-in state.
 */
#include "game/menus/MainMenuManager.h"

#include "game/applekit/GameCenterManager.h"
#include "game/audio/MenuSoundManager.h"
#include "game/data/GooglePlayManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/services/TavrinSocial.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"

namespace game {

namespace {
// The first visit of the main menu in this run (the games-service button is made interactable
// once more then).
struct MainMenuRunState {
    bool visited = false;
};
}  // namespace

void MainMenuManager::SetParts(platform::Animator* animator, platform::Button* gameCenterButton) {
    _animator = animator;
    _gameCenterButton = gameCenterButton;
}

void MainMenuManager::Awake() {
    if (GooglePlayManager* play = GooglePlayManager::Instance()) play->EnsureAuthentication();
    if (platform::Button* button = _gameCenterButton.Get()) button->SetInteractable(true);
}

void MainMenuManager::Start() {
    // Kept in the application's statics and not in the component, so a later visit in the same run
    // finds the flag already set.
    MainMenuRunState& run = platform::Application::Current().Statics<MainMenuRunState>();
    if (!run.visited) {
        run.visited = true;
        if (platform::Button* button = _gameCenterButton.Get()) button->SetInteractable(true);
    }
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
}

// The check comes first so that a second press during a transition neither fires the outro trigger
// again nor replays the sound.
void MainMenuManager::LeaveTo(const char* sceneName) {
    if (GameScenesManager::IsInTransition()) return;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger(kOutroTriggerID);
    if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayMenuMoveTransition();
    GameScenesManager::TransitionToScene(sceneName, kTransitionSeconds);
}

void MainMenuManager::StartButtonPressed() { LeaveTo(GameScenesManager::kWorldSelectionSceneName); }

void MainMenuManager::SettingsButtonPressed() { LeaveTo(GameScenesManager::kSettingsSceneName); }

void MainMenuManager::LevelEditorButtonPressed() {
    // The button is only built when the editor's scene exists; a stray call stays harmless.
    if (!platform::Application::Current().HasScene(GameScenesManager::kLevelEditorSceneName)) return;
    LeaveTo(GameScenesManager::kLevelEditorSceneName);
}

void MainMenuManager::GameCenterButtonPressed() {
    if (TavrinSocial::IsSignedIn()) {
        if (GameCenterManager* gameCenter = GameCenterManager::Instance())
            gameCenter->PresentGameCenterViewController();
        return;
    }
    // The choice to use the service is recorded before the sign-in is asked for, without waiting
    // for its result; the empty callback means that this menu does not react to the outcome.
    platform::StoredSettings::SetInt(GooglePlayManager::kUseGooglePlayKey, 1);
    TavrinSocial::Authenticate(std::function<void(bool)>());
}

}  // namespace game
