#pragma once

#include "game/gameplay/PickupBurst.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A speed-up pickup of the level: a trigger on the Pickups layer, present only once the player
/// has earned enough of the level's objectives (`SpeedUpPickupManager` shows and hides it).
/// Registers with the manager before its first frame; the runner's `SpeedUpPickupPlayerBoost`
/// applies the effect.
class SpeedUpPickup : public platform::Component {
public:
    enum class SpeedUpPickupTypeEnum { Undefined = 0, Bolt = 1, Skate = 2, SlowTime = 3 };

    /// Seconds of scaled time between the pickup and the object's destruction.
    static constexpr float kDestroyDelay = 1.5f;
    /// State of `_deathAnimation` played on pickup.
    static constexpr const char* kDeathAnimationState = PickupBurst::kCollectAnimationState;

    /// Raised once, on pickup, with the pickup's type.
    platform::Event<SpeedUpPickupTypeEnum> SpeedUpWasPickedUpEvent;

    /// The pickup is present only when at least this many of the level's objectives are earned.
    int NumberOfObjectivesToUnlockThis() const { return _numberOfObjectivesToUnlockThis; }
    void SetNumberOfObjectivesToUnlockThis(int count) { _numberOfObjectivesToUnlockThis = count; }

    SpeedUpPickupTypeEnum SpeedUpPickupType() const { return _speedUpPickupType; }
    void SetSpeedUpPickupType(SpeedUpPickupTypeEnum type) { _speedUpPickupType = type; }

    bool PickedUp() const { return _pickedUp; }

    /// The collect animation: a disabled animator that is enabled and played on pickup. Optional.
    void SetDeathAnimation(platform::Animator* animation) { _deathAnimation = animation; }
    /// The shared burst system of the scene's effects. Optional; without it no burst is emitted.
    void SetPickedUpParticleSystem(platform::ParticleSystem* system) { _pickedUpPS = system; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::Animator> _deathAnimation;
    int _numberOfObjectivesToUnlockThis = 0;
    SpeedUpPickupTypeEnum _speedUpPickupType = SpeedUpPickupTypeEnum::Bolt;
    platform::Ref<platform::ParticleSystem> _pickedUpPS;
    bool _pickedUp = false;
    platform::ParticleSystem::EmitParams _emitParams;
    /// Scaled time at which the collected pickup is destroyed.
    double _destroyTime = 0.0;
};

}  // namespace game
