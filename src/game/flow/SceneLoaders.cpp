/*
 * Each loader looks for a singleton of the other scene and loads that scene only when it is
 * absent, so the two do not load each other in turn.
 */
#include "game/flow/SceneLoaders.h"

#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameParts.h"

namespace game {

void MainLoader::Awake() {
    if (!MainGameParts::Instance())
        GameScenesManager::LoadSceneAdditive(GameScenesManager::kMainGameSceneName);
}

void LevelLoader::Awake() {
    if (!EnvironmentManager::Instance() && !_customLevelSceneName.empty())
        GameScenesManager::LoadSceneAdditive(_customLevelSceneName);
}

}  // namespace game
