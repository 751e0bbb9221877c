/*
 * Picks the skating start event, finish event and duration out of the boost and supplies them to
 * the base indicator through three overrides, keeping no state of its own.
 */
#pragma once

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/ui/BoostIndicator.h"

namespace game {

/// Shows how long the runner's skating lasts.
class SkateIndicator : public BoostIndicator {
protected:
    platform::Event<>& StartEvent(SpeedUpPickupPlayerBoost& boost) const override {
        return boost.SkatingDidStartEvent;
    }
    platform::Event<>& FinishEvent(SpeedUpPickupPlayerBoost& boost) const override {
        return boost.SkatingDidFinishEvent;
    }
    float Duration(const SpeedUpPickupPlayerBoost& boost) const override { return boost.SkatingDuration(); }
};

}  // namespace game
