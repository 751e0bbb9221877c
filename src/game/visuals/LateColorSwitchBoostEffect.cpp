/*
 * Answers each boost event by starting a routine that emits sparkles in step with the physics
 * until its duration has passed.
 */
#include "game/visuals/LateColorSwitchBoostEffect.h"

#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/util/CosmeticRandomPoints.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void LateColorSwitchBoostEffect::Awake() {
    if (LateColorSwitchBoost* boost = _lateColorSwitchBoost.Get())
        _boostSubscription =
            boost->LateColorSwitchBoostEvent.Subscribe([this] { StartRoutine(Sparkle(), "Sparkle"); });
}

platform::Routine LateColorSwitchBoostEffect::Sparkle() {
    float elapsed = 0.0f;
    // With a step of 0.02 and a duration of 0.2 the loop runs about ten times, and steps 0, 3, 6
    // and 9 emit: four particles.
    for (int step = 0; elapsed < _duration; ++step) {
        // Fetched anew in each pass, because either may go away while the routine waits; the time
        // then runs on without sparkles.
        platform::ParticleSystem* system = _particleSystem.Get();
        platform::Rigidbody2D* body = _playerRigidbody2D.Get();
        if (step % 3 == 0 && system && body) {
            // At a velocity of (10, 0), 0.1 places the particle one unit ahead.
            const platform::Vector2 at = body->Position() + body->Velocity() * _offsetXMul;
            platform::ParticleSystem::EmitParams params;
            params.position = platform::Vector3{at.x, at.y, 0.0f};
            params.velocity = CosmeticRandomPoints::OnUnitSphere();
            params.startSize = _size;
            params.startLifetime = _lifeTime;
            params.startColor = platform::Color::White();
            system->Emit(params, 1);
        }
        co_await platform::WaitForFixedUpdate{};
        elapsed += platform::Time::FixedDeltaTime();
    }
}

}  // namespace game
