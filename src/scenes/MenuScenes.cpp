/*
 * Ties the scene names held by GameScenesManager to the functions that build those scenes, and
 * hands the application's template registry to the function that registers the world lock. Only
 * function addresses are passed for the scenes, so no builder runs here.
 */
#include "scenes/MenuScenes.h"

#include "game/flow/GameScenesManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"

namespace game {

void RegisterMenuScenes(platform::Application& app) {
    app.RegisterScene(GameScenesManager::kIntroSceneName, &BuildIntroScene);
    app.RegisterScene(GameScenesManager::kMainMenuSceneName, &BuildMainMenuScene);
    app.RegisterScene(GameScenesManager::kSettingsSceneName, &BuildSettingsScene);
    app.RegisterScene(GameScenesManager::kCreditsSceneName, &BuildCreditsScene);
    app.RegisterScene(GameScenesManager::kHelpSceneName, &BuildHelpScene);
    app.RegisterScene(GameScenesManager::kWorldSelectionSceneName, &BuildWorldSelectionScene);
    RegisterWorldLockTemplate(app.Statics<platform::Templates>());
}

}  // namespace game
