/*
 * Times how long at least four fingers stay down and loads the mobile demo's start scene when the
 * hold is long enough.
 */
#include "game/demo/MobileDemoManager.h"

#include "game/data/BuildMode.h"
#include "game/flow/GameScenesManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {

namespace {
int FingersDown() {
    int fingers = 0;
    for (int i = 0; i < platform::Input::TouchCount(); ++i) {
        const platform::TouchPhaseEnum phase = platform::Input::GetTouch(i).phase;
        // A touch can still be listed in the frame it ends, so the phase decides: five touches
        // with one ended and one cancelled count as 3.
        fingers += phase != platform::TouchPhaseEnum::Ended && phase != platform::TouchPhaseEnum::Canceled;
    }
    return fingers;
}
}  // namespace

void MobileDemoManager::Update() {
    if (FingersDown() < kMinimumFingers) {
        _fourFingersPressedTime = 0.0f;
        return;
    }
    _fourFingersPressedTime += platform::Time::UnscaledDeltaTime();
    // A hold that passes 2 s during a transition keeps its time, so the load can follow once the
    // transition ends.
    if (_fourFingersPressedTime > kHoldSeconds && !GameScenesManager::IsInTransition() &&
        GameScenesManager::ActiveSceneName() != BuildMode::kMobileDemoSceneName) {
        _fourFingersPressedTime = 0.0f;
        GameScenesManager::LoadScene(BuildMode::kMobileDemoSceneName);
    }
}

}  // namespace game
