#pragma once

#include <vector>

#include "game/gameplay/SpeedUpPickup.h"
#include "game/util/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Shows the level's speed-up pickups by the objectives the player has earned and re-raises
/// their pickups. One per main game scene; every pickup registers before its first frame.
///
/// A pickup is present exactly when `NumberOfFinishedObjectives` ≥ its own threshold. The rule
/// applies both at registration and when the number is written, so start order does not matter.
class SpeedUpPickupManager : public Singleton<SpeedUpPickupManager> {
public:
    using SpeedUpPickupTypeEnum = SpeedUpPickup::SpeedUpPickupTypeEnum;

    /// Re-raised with the type after each pickup.
    platform::Event<SpeedUpPickupTypeEnum> SpeedUpWasPickedUpEvent;

    void Register(SpeedUpPickup& pickup);

    int NumberOfFinishedObjectives() const { return _numberOfFinishedObjectives; }
    /// Objectives earned on this level so far (3 to force every pickup on); written once at the
    /// start of the attempt. Shows or hides every registered pickup that still exists.
    void SetNumberOfFinishedObjectives(int count);

    int NumberOfSpeedUpPickups() const { return static_cast<int>(_speedUpPickups.size()); }

private:
    void ApplyThreshold(SpeedUpPickup& pickup) const;

    /// Collected pickups stay listed after their objects are destroyed (entries read as none).
    std::vector<platform::Ref<SpeedUpPickup>> _speedUpPickups;
    std::vector<platform::EventSubscription> _subscriptions;
    int _numberOfFinishedObjectives = 0;
};

}  // namespace game
