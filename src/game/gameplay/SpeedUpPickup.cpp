/*
 * Handles one pickup from registration to destruction. The first trigger contact plays the
 * effects, sets the destroy time and raises the event; `Update` then waits for that time and
 * removes the object.
 */
#include "game/gameplay/SpeedUpPickup.h"

#include "game/gameplay/PickupBurst.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

namespace {
/// White at alpha 150/255.
constexpr platform::Color kBurstColor{1.0f, 1.0f, 1.0f, 0.5882353f};
}  // namespace

void SpeedUpPickup::Awake() { _emitParams = PickupBurst::Params(15.0f, 0.6f, kBurstColor); }

void SpeedUpPickup::Start() {
    if (!_pickedUpPS) _pickedUpPS = PickupBurst::SharedSystem();
    // Registering applies the unlock threshold at once, so this call may deactivate the object.
    if (SpeedUpPickupManager* manager = SpeedUpPickupManager::Instance())
        manager->Register(*this);
    else
        platform::Log::Warning("[SpeedUpPickup] No SpeedUpPickupManager in the loaded scenes; '" +
                               GetGameObject().Name() + "' gives no boost");
}

void SpeedUpPickup::Update() {
    if (_pickedUp && platform::Time::CurrentTimeAsDouble() >= _destroyTime)
        platform::Destroy(GetGameObject());
}

void SpeedUpPickup::OnTriggerEnter2D(platform::Collider2D& /*other*/) {
    // The object outlives its collection by `kDestroyDelay`, so further contacts can arrive; this
    // keeps the effects and the event to one round.
    if (_pickedUp) return;
    PickupBurst::PlayCollected(_deathAnimation.Get(), _pickedUpPS.Get(), _emitParams,
                               GetTransform().Position());
    _pickedUp = true;
    // A timer rather than a routine: this runs inside a physics report, which must not allocate.
    _destroyTime = platform::Time::CurrentTimeAsDouble() + kDestroyDelay;
    // Raised last, so listeners already see `PickedUp` as true and the destroy time set.
    SpeedUpWasPickedUpEvent.Invoke(_speedUpPickupType);
}

}  // namespace game
