/*
 * Gives pickups one way to emit a particle into a common system. Awake fills in that system and
 * SharedSystem hands it out through the singleton. Callers prepare the look with Params, and Emit
 * adds the position at the moment of collection.
 */
#include "game/gameplay/PickupBurst.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void PickupBurst::Awake() {
    if (!_system) _system = GetGameObject().GetComponent<platform::ParticleSystem>();
}

platform::ParticleSystem* PickupBurst::SharedSystem() {
    PickupBurst* burst = Instance();
    return burst ? burst->System() : nullptr;
}

platform::ParticleSystem::EmitParams PickupBurst::Params(float startSize, float startLifetime,
                                                         platform::Color color) {
    platform::ParticleSystem::EmitParams params;
    params.startSize = startSize;
    params.startLifetime = startLifetime;
    params.startColor = color;
    return params;
}

void PickupBurst::Emit(platform::ParticleSystem* system, platform::ParticleSystem::EmitParams params,
                       platform::Vector3 position) {
    if (!system) return;
    // Emit positions are in the system's simulation space.
    const bool local = system->Main().simulationSpace == platform::ParticleSystem::SimulationSpaceEnum::Local;
    // For a local-space system at x 2, unrotated and unscaled, the world point (5, 0, 0) becomes
    // (3, 0, 0).
    params.position = local ? system->GetTransform().InverseTransformPoint(position) : position;
    system->Emit(params, 1);
}

void PickupBurst::PlayCollected(platform::Animator* animation, platform::ParticleSystem* system,
                                platform::ParticleSystem::EmitParams params, platform::Vector3 position) {
    if (animation) {
        // PickupSetup creates the death animator disabled, so it is enabled before the state is
        // played.
        animation->SetEnabled(true);
        animation->Play(kCollectAnimationState);
    }
    Emit(system, params, position);
}

}  // namespace game
