/*
 * Runs the opening as a single routine: it starts the services and the game data, plays the title,
 * then picks one scene to load. The build mode read in Awake is checked first, then whether this
 * is the first start.
 */
#include "game/menus/IntroController.h"

#include "game/applekit/GameCenterManager.h"
#include "game/data/BuildMode.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"

namespace game {

void IntroController::SetParts(platform::GameObject* canvas, platform::Animator* animator) {
    _canvas = canvas;
    _animator = animator;
}

// The run's build mode: the normal game unless the game was started with --mode.
void IntroController::Awake() { _buildMode = static_cast<BuildModeEnum>(BuildMode::Mode()); }

void IntroController::Start() { StartRoutine(Run(), "Intro"); }

platform::Routine IntroController::Run() {
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetTargetFrameRate(60);
    if (GameCenterManager* gameCenter = GameCenterManager::Instance()) gameCenter->Init();
    GameDataManager::TouchInstance();

    // Read before the wait because the answer picks both the animation and its length; the key
    // itself is written further down.
    const bool firstStart = !platform::StoredSettings::HasKey(kFirstStartKey);
    if (platform::GameObject* canvas = _canvas.Get()) canvas->SetActive(true);
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetEnabled(true);
        animator->SetBool("FadeToBlack", firstStart);
    }
    co_await platform::WaitForSeconds(firstStart ? kFirstStartIntroSeconds : kIntroSeconds);

    switch (_buildMode) {
        case BuildModeEnum::Betatest:
            GameScenesManager::LoadScene(GameScenesManager::kBetatestSceneName);
            co_return;
        case BuildModeEnum::FullDemo:
            GameScenesManager::LoadScene(GameScenesManager::kDemoSceneName);
            co_return;
        // Normal and AppleDemo both carry on to the usual choice below.
        default:
            break;
    }
    if (!firstStart) {
        GameScenesManager::LoadScene(GameScenesManager::kMainMenuSceneName);
        co_return;
    }
    // Stored only past the wait and the build mode branches, so a Betatest or FullDemo run, or one
    // closed during the title, does not use up the first start. An empty catalogue does use it up.
    platform::StoredSettings::SetInt(kFirstStartKey, 1);
    GameDataManager* data = GameDataManager::Instance();
    // The world count is tested before world 0 is asked for its levels.
    if (!data || data->NumberOfWorlds() == 0 || data->WorldStaticData(0).NumberOfLevels() == 0) {
        // Nothing to play: the menu at least lets the player look around.
        platform::Log::Error("[IntroController] The catalogue has no first level; opening the main menu");
        GameScenesManager::LoadScene(GameScenesManager::kMainMenuSceneName);
        co_return;
    }
    // The level choice is stored before the load so that it is in place when the level scene
    // starts.
    MainGameSetup::Setup(0, 0);
    GameScenesManager::LoadScene(data->LevelStaticData(0, 0).SceneName());
}

}  // namespace game
