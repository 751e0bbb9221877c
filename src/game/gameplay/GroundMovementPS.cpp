/*
 * Emits one dust particle per physics step while the runner is grounded on a gentle enough slope,
 * and does nothing if the ground check or particle system is absent.
 */
#include "game/gameplay/GroundMovementPS.h"

#include "game/gameplay/GroundedCheck.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void GroundMovementPS::Awake() { _particleSystem = GetGameObject().GetComponent<platform::ParticleSystem>(); }

void GroundMovementPS::Start() {
    if (platform::ParticleSystem* system = _particleSystem.Get()) system->Play();
}

void GroundMovementPS::FixedUpdate() {
    GroundedCheck* ground = _groundCheck.Get();
    platform::ParticleSystem* system = _particleSystem.Get();
    if (!ground || !system || !ground->IsGrounded()) return;
    const platform::Vector2 normal = ground->GroundNormal();
    // A zero normal has no angle, so it skips the slope test and still emits.
    if (normal.SqrMagnitude() > 0.0f && platform::Vector2::Angle(normal, {0.0f, 1.0f}) >= 40.0f) return;
    // The point comes from the contact table, while the normal may come from the downward cast.
    const platform::Vector2 at = ground->GroundHitPos() + normal * 0.03f;
    platform::ParticleSystem::EmitParams params;
    params.position = platform::Vector3{at.x, at.y, 0.0f};
    params.startSize = 1.0f;
    params.startLifetime = 0.7f;
    params.startColor = platform::Color::White();
    system->Emit(params, 1);
}

}  // namespace game
