/*
 * Shows the hint object that matches the value held by HintMenuSetup, and on OK fades out and
 * schedules the next scene. Start reads the hint and OkButtonPressed reads the scene name later,
 * so both must be stored before this screen opens.
 */
#include "game/menus/HintMenuManager.h"

#include <string>

#include "game/flow/GameScenesManager.h"
#include "game/menus/HintMenuSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void HintMenuManager::Start() {
    platform::Time::SetTimeScale(1.0f);
    const HintsManager::HintsEnum hint = HintMenuSetup::Hint();
    // With a hint of None, both this object and the next end up inactive.
    if (platform::GameObject* speedUp = _speedUpPickupsHint.Get())
        speedUp->SetActive(hint == HintsManager::HintsEnum::SpeedUpPickups);
    if (platform::GameObject* lateSwitch = _lateSolorSwitchHint.Get())
        lateSwitch->SetActive(hint == HintsManager::HintsEnum::LateColorSwitch);
    if (platform::Animator* animator = _animator.Get()) animator->Advance(0.01f);
}

void HintMenuManager::OkButtonPressed() {
    if (_leaving || GameScenesManager::IsInTransition()) return;
    // Nothing here resets the flag, so a second press during the fade cannot queue a second load.
    _leaving = true;
    if (platform::Animator* animator = _animator.Get()) animator->SetTrigger("FadeOut");
    std::string next = HintMenuSetup::NextSceneName();
    if (next.empty()) {
        // Nowhere named to go (a test hint, or the screen opened on its own): the level selection,
        // rather than a black screen.
        platform::Log::Warning("[HintMenuManager] no next scene; going to the level selection");
        next = GameScenesManager::kLevelSelectionSceneName;
    }
    // The delay leaves the fade 0.4 s to play before the scene changes.
    GameScenesManager::LoadSceneAfterDelay(next, kLeaveSeconds);
}

}  // namespace game
