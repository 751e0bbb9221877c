/*
 * Emits up to three independent bursts at the point of death; a part that is not set is skipped
 * without affecting the others.
 */
#include "game/gameplay/GroundDeathEffect.h"

#include "game/util/CosmeticRandomPoints.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void GroundDeathEffect::Present(QuillibarColor playerColor, platform::Vector3 pos, platform::Vector3 normal,
                                platform::Vector2) {
    // Lifts the particles just off the surface: on flat ground at y = 0 they start at y = 0.05.
    // The debris below uses the unshifted point.
    const platform::Vector3 q = pos + normal * 0.05f;
    platform::ParticleSystem::EmitParams params;
    if (platform::ParticleSystem* smoke = _smokePS.Get()) {
        params.position = q + platform::Vector3{0.08f, 0.0f, 0.0f};
        for (int i = 0; i < 5; ++i) {
            // Each particle is emitted on its own because each needs its own velocity.
            params.velocity =
                CosmeticRandomPoints::OnUnitSphere() * platform::CosmeticRandom::Range(0.4f, 1.0f);
            smoke->Emit(params, 1);
        }
    }
    if (platform::ParticleSystem* displacement = _displacementPS.Get()) {
        // The parameters are reused, so the smoke's sideways offset must be overwritten here.
        params.position = q;
        for (int i = 0; i < 5; ++i) {
            params.velocity = CosmeticRandomPoints::OnUnitSphere() * 2.5f;
            displacement->Emit(params, 1);
        }
    }
    if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get())
        debris->SpawnGroundDebris(playerColor, {pos.x, pos.y}, {normal.x, normal.y}, 7.0f, {});
}

}  // namespace game
