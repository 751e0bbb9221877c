/*
 * Answers each new ground contact with smoke and debris scaled by the impact. The subscription is
 * made in Awake, so the ground check must be set by then; the other parts are looked up at each
 * landing.
 */
#include "game/gameplay/GroundHitEffect.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/util/CosmeticRandomPoints.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "platform/render/ParticleSystem.h"

namespace game {

int GroundHitEffect::SmokeCount(float hit) {
    // A hit of 3 gives 4 * (3 - 2) = 4 puffs; 2.4 gives floor(1.6) = 1, raised to 2.
    return std::clamp(static_cast<int>(std::floor(4.0f * std::max(hit - 2.0f, 0.0f))), 2, 6);
}

void GroundHitEffect::Awake() {
    GroundedCheck* ground = _groundedCheck.Get();
    if (!ground) return;
    _groundSubscription = ground->GroundCollisionEnterEvent.Subscribe(
        [this](const CastHitInfo2D& contact, platform::Vector2 velocity, int) {
            // Only the speed along the normal counts: normal (0, 1) with velocity (5, -8) gives 8,
            // capped to 6.
            const float hit = std::min(std::fabs(platform::Vector2::Dot(contact.normal, velocity)), 6.0f);
            const int n = SmokeCount(hit);
            if (platform::ParticleSystem* smoke = _smokePS.Get()) {
                platform::ParticleSystem::EmitParams params;
                params.position = platform::Vector3{contact.pos.x, contact.pos.y, 0.0f};
                for (int i = 0; i < n; ++i) {
                    // Harder landings also throw the smoke faster: a factor of 0.2 for 2 puffs,
                    // 0.6 for 6.
                    params.velocity = CosmeticRandomPoints::OnUnitSphere() * (0.1f * static_cast<float>(n));
                    smoke->Emit(params, 1);
                }
            }
            if (GroundHitDebrisManager* debris = _groundHitDebrisManager.Get()) {
                const PlayerColor* color = _playerColor.Get();
                debris->SpawnGroundDebris(color ? color->CurrentColor() : QuillibarColor::Red, contact.pos,
                                          contact.normal, hit, velocity);
            }
        });
}

}  // namespace game
