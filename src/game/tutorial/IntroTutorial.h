#pragma once

#include "game/tutorial/Tutorial.h"
#include "platform/core/Event.h"

namespace game {

/// The first tutorial: besides the shared behaviour it shows which side of the screen to tap or
/// hold in its named regions, and a colour switch inside "TapToSwitch" ends that region's slow
/// motion at once. "DoubleJump" shows a tap and a second one in the air.
class IntroTutorial : public Tutorial {
public:
    static constexpr const char* kTapToJumpRegionID = "TapToJump";
    static constexpr const char* kHoldToJumpRegionID = "HoldToJump";
    static constexpr const char* kTapToSwitchRegionID = "TapToSwitch";
    static constexpr const char* kJumpAndSwitchRegionID = "JumpAndSwitch";
    static constexpr const char* kDoubleJumpRegionID = "DoubleJump";

    bool InsideTapToSwitchRegion() const { return _insideTapToSwitchRegion; }

protected:
    /// Hides the clock and listens for colour switch requests.
    void StartTutorial() override;
    void RegionDidChange(TutorialRegion* region) override;

private:
    /// A switch request (whether or not the runner could switch): inside "TapToSwitch" time goes
    /// back to 1, the message fades and the hint goes idle, at every request until the runner
    /// leaves the region.
    void SwitchButtonWasPressed();

    bool _insideTapToSwitchRegion = false;
    platform::EventSubscription _switchPressed;
};

}  // namespace game
