/*
 * Steers a 2D body with a damped spring: each physics step derives an aim point from the followed
 * body, turns the distance to it into a new velocity and leaves the movement itself to the physics
 * engine. The aim point persists between steps, so after the target is gone the spring keeps
 * pulling at the last one. Start has to run first, because it looks up the body that FixedUpdate
 * drives.
 */
#include "game/visuals/GameCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/AreaDetector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void GameCameraFollow::SetTargetRigidBody2D(platform::Rigidbody2D* target) { _targetRigidBody2D = target; }

void GameCameraFollow::SetAreaDetector(AreaDetector* detector) { _areaDetector = detector; }

void GameCameraFollow::Start() {
    _rigidBody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    // The runner carries its area detector; a rig set up without one takes the target's.
    if (!_areaDetector)
        if (platform::Rigidbody2D* target = _targetRigidBody2D.Get())
            _areaDetector = target->GetGameObject().GetComponent<AreaDetector>();
    // Comes after the body lookup above; with no body found, only the transform would jump.
    ResetCameraPos();
}

void GameCameraFollow::ResetCameraPos() {
    platform::Rigidbody2D* target = _targetRigidBody2D.Get();
    if (!target) return;
    platform::Vector2 p = target->Position();
    GetTransform().SetLocalPosition({p.x + _settings.offset.x, p.y + _settings.offset.y, _settings.offset.z});
    // Only the position jumps; the spring carries on with the body's velocity.
    if (platform::Rigidbody2D* body = _rigidBody2D.Get())
        body->SetPosition({p.x + _settings.offset.x, p.y + _settings.offset.y});
}

void GameCameraFollow::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidBody2D.Get();
    if (!body) return;
    const float dt = platform::Time::FixedDeltaTime();
    platform::Vector2 v = body->Velocity();
    platform::Vector2 e = _settings.elasticity;
    platform::Vector2 f = _settings.friction;
    if (platform::Rigidbody2D* target = _targetRigidBody2D.Get()) {
        platform::Vector2 targetVelocity = target->Velocity();
        _targetPosition = target->Position() + platform::Vector2{_settings.offset.x, _settings.offset.y};
        // s is 0 at rest or moving backwards and 1 from the threshold up. At 2.5 of 5 it is 0.5,
        // so the aim drops back 0.25. The threshold divides, so it must be above zero.
        float s = std::clamp(targetVelocity.x, 0.0f, _settings.forwardMovementThreshold) /
                  _settings.forwardMovementThreshold;
        _targetPosition.x -= 0.5f * (1.0f - s);
        AreaDetector* detector = _areaDetector.Get();
        if (detector && detector->AreaTypeMask() != 0) {
            // At -2.5 of 5, r is 0.5: the aim moves back 0.5 more, on top of the 0.5 from s being
            // 0, and a multiplier of 2 gives a pull of 1.5, raising the elasticity from 100 to 150
            // in x.
            float r = std::clamp(-targetVelocity.x, 0.0f, _settings.reverseMovementThreshold) /
                      _settings.reverseMovementThreshold;
            _targetPosition.x -= r;
            float pull = 1.0f + (_settings.reverseMovementElasticityMul - 1.0f) * std::min(r, 1.0f);
            e = e * pull;
        }
        if (_targetPosition.y < kFloorHeight) _targetPosition.y = kFloorHeight;
    } else {
        e = _settings.noTargetElasticity;
        f = _settings.noTargetFriction;
    }
    platform::Vector2 d = _targetPosition - body->Position();
    auto pull = [](float distance, float mul, float power) {
        // A fractional power of a negative number is NaN, so the power works on the magnitude and
        // the sign is put back afterwards.
        float magnitude = std::pow(std::fabs(mul * distance), power);
        return distance < 0.0f ? -magnitude : magnitude;
    };
    // Friction scales the sum once per step and not by dt, so a different step length changes the
    // damping. From rest, one unit away, with a step of 0.02: 0.7 * (0.02 * 100 * 1) = 1.4.
    v.x = f.x * (v.x + dt * e.x * pull(d.x, _settings.beforePowMul.x, _settings.powFactor.x));
    v.y = f.y * (v.y + dt * e.y * pull(d.y, _settings.beforePowMul.y, _settings.powFactor.y));
    body->SetVelocity(v);
}

void GameCameraFollow::LateUpdate() {
    platform::Vector3 local = GetTransform().LocalPosition();
    // Limiting the aim is not enough, since the spring can overshoot it or a reset can place the
    // rig lower.
    if (local.y < kFloorHeight) GetTransform().SetLocalPosition({local.x, kFloorHeight, local.z});
}

}  // namespace game
