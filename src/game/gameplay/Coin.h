#pragma once

#include "game/gameplay/PickupBurst.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A collectible coin of the level: a trigger on the Pickups layer. Collected by the first
/// collider that enters it; registers with the scene's `CoinManager` before its first frame.
class Coin : public platform::Component {
public:
    /// Seconds of scaled time between the pickup and the object's destruction (the collect
    /// animation plays meanwhile).
    static constexpr float kDestroyDelay = 1.5f;
    /// State of `_deathAnimation` played on pickup.
    static constexpr const char* kDeathAnimationState = PickupBurst::kCollectAnimationState;

    /// Raised once, when the coin is collected.
    platform::Event<> CoinWasPickedUpEvent;

    bool PickedUp() const { return _pickedUp; }

    /// The collect animation: a disabled animator that is enabled and played on pickup. Optional.
    void SetDeathAnimation(platform::Animator* animation) { _deathAnimation = animation; }
    /// The shared burst system of the scene's effects. Optional; without it no burst is emitted.
    void SetPickedUpParticleSystem(platform::ParticleSystem* system) { _pickedUpPS = system; }
    const platform::ParticleSystem::EmitParams& EmitParams() const { return _emitParams; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Ref<platform::Animator> _deathAnimation;
    platform::Ref<platform::ParticleSystem> _pickedUpPS;
    bool _pickedUp = false;
    /// White at alpha 150/255.
    platform::Color _color{1.0f, 1.0f, 1.0f, 0.5882353f};
    platform::ParticleSystem::EmitParams _emitParams;
    /// Scaled time at which the collected coin is destroyed.
    double _destroyTime = 0.0;
};

}  // namespace game
