/*
 * Picks one of two particle systems, or neither, from the jump and ground state in each physics
 * step, then emits along the path the body covered since the previous step. Each stream has an
 * accumulator holding the time within the step at which its next particle is due, and the
 * remainder carries over into the next step. SetParts must run before Start, which records the
 * first previous position.
 */
#include "game/gameplay/PlayerSkateEffect.h"

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

using platform::CosmeticRandom::Range;
using platform::Mathf::Clamp01;

void PlayerSkateEffect::SetParts(const Parts& parts) {
    _flyingParticleSystem = parts.flying;
    _groundParticleSystem = parts.ground;
    _playerRigidbody2D = parts.body;
    _anchorTransform = parts.anchor;
    _groundedCheck = parts.groundedCheck;
    _playerJump = parts.playerJump;
    _playerColor = parts.playerColor;
}

void PlayerSkateEffect::Start() {
    if (platform::Rigidbody2D* body = _playerRigidbody2D.Get()) _prevPlayerRigidbody2DPos = body->Position();
}

// Interpolates the body's path at accumulator / dt, then shifts the point by the anchor's current
// offset from the body. With the body going from x 0 to 0.4, accumulator 0.008, dt 0.02 and the
// anchor at x 0.3, the result is 0.16 - 0.1 = 0.06.
platform::Vector3 PlayerSkateEffect::EmitPosition(platform::Vector2 p, float accumulator, float dt) const {
    const platform::Vector2 between =
        _prevPlayerRigidbody2DPos +
        (p - _prevPlayerRigidbody2DPos) * Clamp01(dt > 0.0f ? accumulator / dt : 1.0f);
    platform::Vector3 at{between.x, between.y, 0.0f};
    if (const platform::Transform* anchor = _anchorTransform.Get()) {
        const platform::Vector3 a = anchor->Position();
        at.x += a.x - p.x;
        at.y += a.y - p.y;
        at.z = a.z;
    }
    return at;
}

void PlayerSkateEffect::FixedUpdate() {
    platform::Rigidbody2D* body = _playerRigidbody2D.Get();
    GroundedCheck* ground = _groundedCheck.Get();
    PlayerJump* jump = _playerJump.Get();
    PlayerColor* color = _playerColor.Get();
    if (!body || !ground || !jump || !color) return;
    const platform::Vector2 p = body->Position();
    const platform::Vector2 v = body->Velocity();
    const float dt = platform::Time::FixedDeltaTime();
    const bool blue = color->CurrentColor() == QuillibarColor::Blue;

    bool flatGround = false;
    if (ground->IsGrounded()) {
        const platform::Vector2 normal = ground->GroundNormal();
        flatGround = normal.SqrMagnitude() == 0.0f || platform::Vector2::Angle(normal, {0.0f, 1.0f}) < 45.0f;
    }
    // A jump counts as flying only once the ground is left; while still grounded on flat ground it
    // keeps the ground spray.
    if (jump->IsJumping() && !ground->IsGrounded()) {
        _skateParticlesType = blue ? SkateParticlesType::Blue : SkateParticlesType::Red;
        // Parks the idle stream at dt: its first active step then emits nothing and only brings
        // the accumulator back to 0, so emission begins one step later.
        _groundPSTimeAccumulator = dt;
    } else if (flatGround) {
        _skateParticlesType = blue ? SkateParticlesType::BlueGround : SkateParticlesType::RedGround;
        _flyingPSTimeAccumulator = dt;
    } else {
        _skateParticlesType = SkateParticlesType::None;
        _groundPSTimeAccumulator = dt;
        _flyingPSTimeAccumulator = dt;
        // Kept current without emitting, so that a later stream does not start from an old
        // position.
        _prevPlayerRigidbody2DPos = p;
        return;
    }

    // With the default offset -1 and factor 1, speed 1.5 gives t = 0.5, and from speed 2 on the
    // colour is fully the high-speed one.
    const float t = Clamp01((v.Magnitude() + _colorSpeedOffset) * _colorSpeedMul);
    const platform::Color colour = platform::Color::Lerp(blue ? _blueColor : _redColor, _highSpeedColor, t);
    platform::ParticleSystem::EmitParams params;
    params.startColor = colour;
    params.axisOfRotation = platform::Vector3{0.0f, 0.0f, -1.0f};

    const bool groundKind = _skateParticlesType == SkateParticlesType::RedGround ||
                            _skateParticlesType == SkateParticlesType::BlueGround;
    if (groundKind) {
        if (v.x > 1.5f) {
            if (platform::ParticleSystem* system = _groundParticleSystem.Get())
                while (_groundPSTimeAccumulator < dt) {
                    // One factor scales both lifetime and velocity, so faster particles also live
                    // longer: 0.6 gives 0.42 s and 0.66 upwards, while values near 1 approach 0.7
                    // s and 1.1.
                    const float r = Range(0.6f, 1.0f);
                    params.position = EmitPosition(p, _groundPSTimeAccumulator, dt);
                    params.startLifetime = 0.7f * r;
                    params.startSize = Range(0.15f, 0.25f);
                    params.rotation = Range(-90.0f, 90.0f);
                    params.velocity = platform::Vector3{0.3f * v.x * r, 1.1f * r, 0.0f};
                    system->Emit(params, 1);
                    _groundPSTimeAccumulator += _groundParticlesGenerationInterval;
                }
            _groundPSTimeAccumulator -= dt;
        }
    } else if (platform::ParticleSystem* system = _flyingParticleSystem.Get()) {
        // From 0 with dt 0.02 and interval 0.008, particles fall at 0, 0.008 and 0.016; the
        // accumulator ends at 0.024 and carries 0.004 into the next step.
        while (_flyingPSTimeAccumulator < dt) {
            params.position = EmitPosition(p, _flyingPSTimeAccumulator, dt);
            params.startSize = Range(0.3f, 0.4f);
            params.rotation = Range(-90.0f, 90.0f);
            params.startLifetime = 0.6f;
            params.velocity = platform::Vector3{};
            system->Emit(params, 1);
            _flyingPSTimeAccumulator += _flyingParticlesGenerationInterval;
        }
        _flyingPSTimeAccumulator -= dt;
    }
    _prevPlayerRigidbody2DPos = p;
}

}  // namespace game
