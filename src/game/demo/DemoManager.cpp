/*
 * Adds up real time over frames without activity and loads the demo scene once the sum passes 120
 * s.
 */
#include "game/demo/DemoManager.h"

#include "game/data/BuildMode.h"
#include "game/flow/GameScenesManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {

void DemoManager::Update() {
    const platform::Vector2 mouse = platform::Input::MousePosition();
    const bool active =
        platform::Input::AnyKeyDown() || platform::Input::TouchCount() > 0 ||
        (platform::Input::MousePresent() && (mouse - _lastMousePosition).SqrMagnitude() > 0.0f);
    // Stored in every frame, active or not, so the next comparison covers one frame's movement.
    _lastMousePosition = mouse;
    if (active) {
        _idleTime = 0.0f;
        return;
    }
    _idleTime += platform::Time::UnscaledDeltaTime();
    // During a transition the sum is kept, so the load can follow in the first idle frame after it
    // ends.
    if (_idleTime <= kIdleSeconds || GameScenesManager::IsInTransition()) return;
    _idleTime = 0.0f;
    if (GameScenesManager::ActiveSceneName() != BuildMode::kDemoSceneName)
        GameScenesManager::LoadScene(BuildMode::kDemoSceneName);
}

}  // namespace game
