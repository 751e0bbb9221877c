/*
 * Emits one particle at the player's position whenever the boost reports that skating has
 * finished. Awake makes the subscription, and without a boost at that moment the effect stays
 * idle.
 */
#include "game/visuals/SkatingRunningSwitchEffect.h"

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void SkatingRunningSwitchEffect::Awake() {
    SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get();
    if (!boost) return;
    _skatingSubscription = boost->SkatingDidFinishEvent.Subscribe([this] {
        // The particle system and player are resolved when the event fires, not when subscribing,
        // so a missing one just skips that puff.
        platform::ParticleSystem* system = _switchToRunningPS.Get();
        platform::Transform* player = _playerTransform.Get();
        if (!system || !player) return;
        platform::ParticleSystem::EmitParams params;
        params.position = player->Position();
        params.velocity = platform::Vector3{};
        params.startSize = _switchToRunningParticleSize;
        params.startLifetime = _switchToRunningParticleLifeTime;
        params.startColor = _switchToRunningParticleColor;
        system->Emit(params, 1);
    });
}

}  // namespace game
