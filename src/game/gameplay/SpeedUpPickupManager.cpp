/*
 * Collects the pickups' separate events into one, so a listener needs only the manager, and
 * switches pickup objects on or off by threshold. Register a pickup once: a second call would
 * forward its event twice.
 */
#include "game/gameplay/SpeedUpPickupManager.h"

#include "platform/core/GameObject.h"

namespace game {

void SpeedUpPickupManager::Register(SpeedUpPickup& pickup) {
    _subscriptions.push_back(pickup.SpeedUpWasPickedUpEvent.Subscribe(
        [this](SpeedUpPickupTypeEnum type) { SpeedUpWasPickedUpEvent.Invoke(type); }));
    _speedUpPickups.emplace_back(pickup);
    ApplyThreshold(pickup);
}

void SpeedUpPickupManager::SetNumberOfFinishedObjectives(int count) {
    _numberOfFinishedObjectives = count;
    for (const platform::Ref<SpeedUpPickup>& pickup : _speedUpPickups)
        if (SpeedUpPickup* alive = pickup.Get()) ApplyThreshold(*alive);
}

void SpeedUpPickupManager::ApplyThreshold(SpeedUpPickup& pickup) const {
    // With a threshold of 2, a count of 1 deactivates the object and 2 activates it.
    pickup.GetGameObject().SetActive(_numberOfFinishedObjectives >= pickup.NumberOfObjectivesToUnlockThis());
}

}  // namespace game
