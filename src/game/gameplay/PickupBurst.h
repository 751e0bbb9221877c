#pragma once

#include "game/util/Singleton.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace platform {
class Animator;
}

namespace game {

/// The particle burst shared by the coins, crystals and speed-up pickups of a level: one
/// particle system of the main game scene's effects, into which every collected pickup emits a
/// single particle at its position. A scene singleton next to that particle system; the
/// pickups take the system before their first frame.
class PickupBurst : public Singleton<PickupBurst> {
public:
    /// The state of a pickup's collect animation.
    static constexpr const char* kCollectAnimationState = "Death";

    platform::ParticleSystem* System() const { return _system.Get(); }
    void SetSystem(platform::ParticleSystem* system) { _system = system; }

    /// The shared system of the loaded scenes, or none when the scenes have no burst.
    static platform::ParticleSystem* SharedSystem();
    /// Emission parameters of one pickup particle: size in world units, lifetime in seconds.
    static platform::ParticleSystem::EmitParams Params(float startSize, float startLifetime,
                                                       platform::Color color);
    /// Emits one particle at the world `position`; does nothing without a system.
    static void Emit(platform::ParticleSystem* system, platform::ParticleSystem::EmitParams params,
                     platform::Vector3 position);

    /// A collected pickup's show: enables and plays its collect animation (`kCollectAnimationState`,
    /// when it has one) and emits one particle at the world `position`.
    static void PlayCollected(platform::Animator* animation, platform::ParticleSystem* system,
                              platform::ParticleSystem::EmitParams params, platform::Vector3 position);

    /// Finds a particle system on its own object when none was set.
    void Awake() override;

private:
    platform::Ref<platform::ParticleSystem> _system;
};

}  // namespace game
