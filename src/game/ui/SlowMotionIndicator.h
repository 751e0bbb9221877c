#pragma once

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/ui/BoostIndicator.h"

namespace game {

/// Shows how long the slow time of the runner's boost lasts.
class SlowMotionIndicator : public BoostIndicator {
protected:
    platform::Event<>& StartEvent(SpeedUpPickupPlayerBoost& boost) const override {
        return boost.SlowMotionDidStartEvent;
    }
    platform::Event<>& FinishEvent(SpeedUpPickupPlayerBoost& boost) const override {
        return boost.SlowMotionDidFinishEvent;
    }
    float Duration(const SpeedUpPickupPlayerBoost& boost) const override { return boost.SlowTimeDuration(); }
};

}  // namespace game
