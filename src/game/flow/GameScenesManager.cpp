#include "game/flow/GameScenesManager.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"

namespace game {

namespace {
struct SceneFlowState {
    bool inTransition = false;
};

SceneFlowState& FlowState() { return platform::Application::Current().Statics<SceneFlowState>(); }
}  // namespace

void GameScenesManager::LoadScene(std::string_view sceneName) {
    FlowState().inTransition = false;
    if (GameScenesManager* manager = Instance()) {
        manager->StopAllRoutines();
        platform::Application::Current().CancelSceneLoad(manager->_pendingLoad);
        manager->_pendingLoad.reset();
    }
    platform::SceneManager::LoadScene(sceneName, platform::LoadSceneModeEnum::Single);
}

void GameScenesManager::LoadSceneAdditive(std::string_view sceneName) {
    platform::SceneManager::LoadScene(sceneName, platform::LoadSceneModeEnum::Additive);
}

void GameScenesManager::TransitionToScene(std::string_view sceneName, float minimumDuration) {
    if (FlowState().inTransition) return;
    if (GameScenesManager* manager = Instance())
        manager->StartRoutine(manager->Transition(std::string(sceneName), minimumDuration), "Transition");
}

void GameScenesManager::LoadSceneAfterDelay(std::string_view sceneName, float delay) {
    if (FlowState().inTransition) return;
    if (GameScenesManager* manager = Instance())
        manager->StartRoutine(manager->DelayedLoad(std::string(sceneName), delay), "DelayedLoad");
}

bool GameScenesManager::IsInTransition() { return FlowState().inTransition; }

std::string GameScenesManager::ActiveSceneName() {
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    return scene ? scene->Name() : std::string();
}

std::string GameScenesManager::LevelCompleteSceneName() {
    float ratio =
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
    return ratio > 2.0f ? kLevelCompleteNarrowSceneName : kLevelCompleteSceneName;
}

// The user-interface input dispatcher is disabled for the length of a transition once the
// interface toolkit provides one; until then menus check IsInTransition themselves.
platform::Routine GameScenesManager::Transition(std::string sceneName, float minimumDuration) {
    FlowState().inTransition = true;
    _pendingLoad = platform::SceneManager::LoadSceneAsync(sceneName, platform::LoadSceneModeEnum::Single);
    _pendingLoad->SetAllowSceneActivation(false);
    co_await platform::WaitForSeconds(minimumDuration);
    _pendingLoad->SetAllowSceneActivation(true);
    _pendingLoad.reset();
    FlowState().inTransition = false;
}

platform::Routine GameScenesManager::DelayedLoad(std::string sceneName, float delay) {
    FlowState().inTransition = true;
    co_await platform::WaitForSeconds(delay);
    platform::SceneManager::LoadScene(sceneName, platform::LoadSceneModeEnum::Single);
    FlowState().inTransition = false;
}

}  // namespace game
