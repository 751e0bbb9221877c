/*
 * Changes scenes at once, additively, by a background load held back for a minimum time, or after
 * a delay. The two waiting kinds run as routines on the singleton and share one in-transition
 * flag, which is set when the routine begins and cleared when it ends. While they wait, the event
 * dispatcher that was current at their start is off. An immediate load overrides both kinds.
 */
#include "game/flow/GameScenesManager.h"

#include "platform/core/Application.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"

namespace game {

namespace {
// Lives outside the manager, so IsInTransition can answer without an instance.
struct SceneFlowState {
    bool inTransition = false;
};

SceneFlowState& FlowState() { return platform::Application::Current().Statics<SceneFlowState>(); }

// No button reacts while the scene is about to change: the current dispatcher is off until then.
platform::Ref<platform::EventSystem> DisableCurrentDispatcher() {
    platform::EventSystem* dispatcher = platform::EventSystem::Current();
    if (dispatcher) dispatcher->SetEnabled(false);
    return dispatcher;
}

void Reenable(const platform::Ref<platform::EventSystem>& dispatcher) {
    if (platform::EventSystem* d = dispatcher.Get()) d->SetEnabled(true);
}
}  // namespace

void GameScenesManager::LoadScene(std::string_view sceneName) {
    FlowState().inTransition = false;
    if (GameScenesManager* manager = Instance()) {
        // A stopped routine never reaches its last line, which is why the flag is cleared by hand
        // above and the load it held back is cancelled here.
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
    // The casts matter: 2400 by 1080 gives 2.22 and the narrow scene, while integer division would
    // give 2 and miss it. A ratio of exactly 2 takes the normal scene.
    float ratio =
        static_cast<float>(platform::Screen::Width()) / static_cast<float>(platform::Screen::Height());
    return ratio > 2.0f ? kLevelCompleteNarrowSceneName : kLevelCompleteSceneName;
}

platform::Routine GameScenesManager::Transition(std::string sceneName, float minimumDuration) {
    FlowState().inTransition = true;
    const platform::Ref<platform::EventSystem> dispatcher = DisableCurrentDispatcher();
    _pendingLoad = platform::SceneManager::LoadSceneAsync(sceneName, platform::LoadSceneModeEnum::Single);
    // Holding activation makes an early load wait: with a minimum of 0.5 s, a load ready after 0.2
    // s still switches no earlier than 0.5 s.
    _pendingLoad->SetAllowSceneActivation(false);
    co_await platform::WaitForSeconds(minimumDuration);
    Reenable(dispatcher);
    _pendingLoad->SetAllowSceneActivation(true);
    _pendingLoad.reset();
    FlowState().inTransition = false;
}

platform::Routine GameScenesManager::DelayedLoad(std::string sceneName, float delay) {
    FlowState().inTransition = true;
    const platform::Ref<platform::EventSystem> dispatcher = DisableCurrentDispatcher();
    co_await platform::WaitForSeconds(delay);
    Reenable(dispatcher);
    // Goes straight to the SceneManager, because this class's own LoadScene would stop the very
    // routine that is running here.
    platform::SceneManager::LoadScene(sceneName, platform::LoadSceneModeEnum::Single);
    FlowState().inTransition = false;
}

}  // namespace game
