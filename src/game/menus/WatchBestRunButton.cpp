/*
 * Carries the offer of a replay from the level-complete controller's event to a click. Awake hides
 * the button and subscribes to both, Offer looks up the level held in LevelCompleteSetup and
 * raises `_offered`, and Press refuses until that flag is up. Press then gives BestRuns a callback
 * that rebuilds this screen.
 */
#include "game/menus/WatchBestRunButton.h"

#include "game/bestrun/BestRuns.h"
#include "game/flow/GameScenesManager.h"
#include "game/menus/LevelCompleteController.h"
#include "game/ui/LevelCompleteSetup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace game {

void WatchBestRunButton::SetParts(LevelCompleteController* controller, platform::Button* button) {
    _controller = controller;
    _button = button;
}

void WatchBestRunButton::Awake() {
    platform::Button* button = _button.Get();
    if (button) {
        button->GetGameObject().SetActive(false);
        _clickSubscription = button->OnClick().Subscribe([this] { Press(); });
    }
    if (LevelCompleteController* controller = _controller.Get())
        _willShowSubscription =
            controller->WillShowReplayThumbnailIfAvailableEvent().Subscribe([this] { Offer(); });
}

void WatchBestRunButton::OnDestroy() {
    _willShowSubscription.Reset();
    _clickSubscription.Reset();
}

void WatchBestRunButton::Offer() {
    // Without a run the flag stays down as well, so a direct call to Press is refused too, not
    // just a click on the hidden button.
    if (!BestRuns::WatchableRun(LevelCompleteSetup::WorldNum(), LevelCompleteSetup::LevelNum())) return;
    _offered = true;
    if (platform::Button* button = _button.Get()) button->GetGameObject().SetActive(true);
}

bool WatchBestRunButton::Press() {
    if (!_offered || GameScenesManager::IsInTransition()) return false;
    // Back to this screen as it was: the same finish handed over again.
    const int world = LevelCompleteSetup::WorldNum(), level = LevelCompleteSetup::LevelNum();
    const float time = LevelCompleteSetup::Time();
    const int coins = LevelCompleteSetup::PickedCoinsCount(), totalCoins = LevelCompleteSetup::TotalCoins();
    const int crystals = LevelCompleteSetup::PickedCrystalsCount();
    const int totalCrystals = LevelCompleteSetup::TotalCrystals();
    auto old = LevelCompleteSetup::OldLevelDynamicData();
    // The callback runs later, when this object may be gone with its scene, so it captures copies
    // of the finish and otherwise uses only static members.
    return BestRuns::Watch(world, level, kTransitionSeconds, [=] {
        LevelCompleteSetup::Setup(world, level, time, coins, totalCoins, crystals, totalCrystals, old);
        GameScenesManager::TransitionToScene(GameScenesManager::LevelCompleteSceneName(), kTransitionSeconds);
    });
}

}  // namespace game
