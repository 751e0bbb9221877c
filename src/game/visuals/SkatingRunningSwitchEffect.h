/*
 * Declares the component that links the boost's skating event to a particle system. SetParts
 * supplies the references, Awake subscribes through them, and OnDestroy ends the subscription.
 */
#pragma once

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A puff at the runner when skating ends and it runs again.
class SkatingRunningSwitchEffect : public platform::Component {
public:
    // Call this before Awake, which reads the boost only once. The system and player are read at
    // each event, so later changes to those two still take effect.
    void SetParts(SpeedUpPickupPlayerBoost* boost, platform::ParticleSystem* system,
                  platform::Transform* player) {
        _speedUpPickupPlayerBoost = boost;
        _switchToRunningPS = system;
        _playerTransform = player;
    }

    void Awake() override;
    // The subscribed callback captures this, so it must not outlive the component.
    void OnDestroy() override { _skatingSubscription.Reset(); }

private:
    platform::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    platform::Ref<platform::ParticleSystem> _switchToRunningPS;
    TransformRef _playerTransform;
    float _switchToRunningParticleSize = 2.0f;
    float _switchToRunningParticleLifeTime = 1.0f;
    platform::Color _switchToRunningParticleColor = platform::Color::White();
    platform::EventSubscription _skatingSubscription;
};

}  // namespace game
