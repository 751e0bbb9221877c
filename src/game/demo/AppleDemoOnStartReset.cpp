/*
 * Swallows the first focus gain through a one-time flag, then loads the intro scene on each later
 * one.
 */
#include "game/demo/AppleDemoOnStartReset.h"

#include "game/flow/GameScenesManager.h"

namespace game {

void AppleDemoOnStartReset::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (_firstStart) {
        _firstStart = false;
        return;
    }
    GameScenesManager::LoadScene(GameScenesManager::kIntroSceneName);
}

}  // namespace game
