/*
 * Steers a rigid body towards a target plus an offset by setting its velocity in each physics
 * step. Awake has to find the body before Start places it and FixedUpdate drives it.
 */
#include "game/util/PhysicsFollow.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void PhysicsFollow::Awake() { _rigidbody = GetGameObject().GetComponent<platform::Rigidbody2D>(); }

void PhysicsFollow::Start() {
    platform::GameObject* target = _targetTransform.Get();
    if (!target) return;
    platform::Vector3 goal = target->GetTransform().Position() + _settings.offset;
    GetTransform().SetPosition(goal);
    // Move the body too, so that the first step starts from the goal.
    if (platform::Rigidbody2D* body = _rigidbody.Get()) body->SetPosition(goal.XY());
}

void PhysicsFollow::FixedUpdate() {
    platform::GameObject* target = _targetTransform.Get();
    platform::Rigidbody2D* body = _rigidbody.Get();
    if (!target || !body) return;
    const float step = platform::Time::FixedDeltaTime();
    platform::Vector2 goal = (target->GetTransform().Position() + _settings.offset).XY();
    platform::Vector2 position = body->Position();
    platform::Vector2 velocity = body->Velocity();
    // Friction scales the fresh pull as well as the old velocity. With friction 0.9, elasticity
    // 10, a step of 0.02 s, a gap of 5 and no speed, the result is 0.9 × (0 + 0.2 × 5) = 0.9.
    auto axis = [&](float v, float to, float at) {
        return _settings.friction * (v + step * _settings.elasticity * (to - at));
    };
    body->SetVelocity({axis(velocity.x, goal.x, position.x), axis(velocity.y, goal.y, position.y)});
}

}  // namespace game
