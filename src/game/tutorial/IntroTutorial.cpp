/*
 * Adds control hints to the shared tutorial, driven by region changes and switch presses.
 * `RegionDidChange` picks the hint and records whether the runner is in the switch region;
 * `SwitchButtonWasPressed` acts on that record.
 */
#include "game/tutorial/IntroTutorial.h"

#include "game/flow/HUDManager.h"
#include "game/flow/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"

namespace game {

void IntroTutorial::StartTutorial() {
    Tutorial::StartTutorial();
    if (HUDManager* hud = GetHUDManager()) hud->SetShowTopBar(false);
    // The handler captures `this`, so the subscription is kept in a member of the same object.
    if (GameControlsManager* controls = GameControlsManager::Instance())
        _switchPressed =
            controls->SwitchButtonWasPressedEvent.Subscribe([this] { SwitchButtonWasPressed(); });
}

void IntroTutorial::RegionDidChange(TutorialRegion* region) {
    TutorialHUDManager* hud = GetTutorialHUDManager();
    if (!region) {
        _insideTapToSwitchRegion = false;
        if (hud) hud->ShowIdleTutorialControls();
        return;
    }
    const std::string& id = region->ID();
    // Set before the check for a HUD, so switch presses still restore time when there is none. A
    // region with another id leaves the current hint showing.
    _insideTapToSwitchRegion = id == kTapToSwitchRegionID;
    if (!hud) return;
    if (id == kTapToJumpRegionID)
        hud->ShowRightTapTutorialControls();
    else if (id == kHoldToJumpRegionID)
        hud->ShowRightHoldTutorialControls();
    else if (id == kJumpAndSwitchRegionID)
        hud->ShowJumpAndSwitchTutorialControls();
    else if (id == kTapToSwitchRegionID)
        hud->ShowLeftTapTutorialControls();
    else if (id == kDoubleJumpRegionID)
        hud->ShowDoubleJumpTutorialControls();
}

void IntroTutorial::SwitchButtonWasPressed() {
    // The flag is not cleared here, so each further press in the region repeats the steps below.
    if (!_insideTapToSwitchRegion) return;
    if (TimeManager* time = GetTimeManager()) time->TweenToTimeScale(1.0f);
    ClearMessage();
    if (TutorialHUDManager* hud = GetTutorialHUDManager()) hud->ShowIdleTutorialControls();
}

}  // namespace game
