/*
 * Checks a requested level against the game data and the known scenes, then hands its numbers over
 * and starts either a hint screen or the level's own scene. Refusals come before the hand-over, so
 * a failed request leaves the earlier setup in place. The failure notice lives in the
 * application's statics, so it can be set and taken without a loader instance.
 */
#include "game/menus/MainGameSceneLoader.h"

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/HintsManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace game {

namespace {
struct Notice {
    std::string text;
};
}  // namespace

void MainGameSceneLoader::SetLoadFailureNotice(std::string notice) {
    platform::Application::Current().Statics<Notice>().text = std::move(notice);
}

// Clears the slot after the move because a moved-from string has an unspecified value; a second
// call then returns an empty text.
std::string MainGameSceneLoader::TakeLoadFailureNotice() {
    std::string text = std::move(platform::Application::Current().Statics<Notice>().text);
    platform::Application::Current().Statics<Notice>().text.clear();
    return text;
}

bool MainGameSceneLoader::LoadMainGameScene(int worldNum, int levelNum, float minTransitionDuration) {
    if (GameScenesManager::IsInTransition()) return false;
    GameDataManager* data = GameDataManager::Instance();
    // Both numbers count from zero: with 4 worlds, world 3 passes and 4 is refused. The world is
    // checked first because the level count is looked up by it.
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds() || levelNum < 0 ||
        levelNum >= data->WorldStaticData(worldNum).NumberOfLevels()) {
        platform::Log::Error("[MainGameSceneLoader] no level " + std::to_string(levelNum) + " in world " +
                             std::to_string(worldNum));
        return false;
    }
    const std::string sceneName = data->LevelStaticData(worldNum, levelNum).SceneName();
    if (!platform::Application::Current().HasScene(sceneName)) {
        platform::Log::Error("[MainGameSceneLoader] the level's scene " + sceneName + " does not exist");
        SetLoadFailureNotice(sceneName);
        return false;
    }
    MainGameSetup::Setup(worldNum, levelNum);
    // No transition was running on entry, so finding one after the request means that the hint
    // screen's has begun; only then is the hint marked as shown.
    auto showHint = [&](HintsManager::HintsEnum hint) {
        HintMenuSetup::Setup(hint, sceneName);
        GameScenesManager::TransitionToScene(GameScenesManager::kHintMenuSceneName, minTransitionDuration);
        return GameScenesManager::IsInTransition();
    };
    if (HintsManager::ShouldShowSpeedUpPickupsHint(worldNum, levelNum)) {
        if (showHint(HintsManager::HintsEnum::SpeedUpPickups)) HintsManager::SpeedUpPickupsHintWasShown();
    } else if (HintsManager::ShouldShowLateColorSwitchHint(worldNum, levelNum)) {
        if (showHint(HintsManager::HintsEnum::LateColorSwitch)) HintsManager::LateColorSwitchHintWasShown();
    } else {
        GameScenesManager::LoadSceneAfterDelay(sceneName, minTransitionDuration);
    }
    return true;
}

}  // namespace game
