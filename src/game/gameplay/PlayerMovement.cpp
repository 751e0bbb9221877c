/*
 * Sets the body's velocity once in Start, then rewrites it in each physics step from force,
 * collected boosts and friction, in that order.
 */
#include "game/gameplay/PlayerMovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void PlayerMovement::Start() {
    _rigidBody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    if (!_rigidBody2D) {
        platform::Log::Error("[PlayerMovement] no Rigidbody2D on " + GetGameObject().Name());
        return;
    }
    _rigidBody2D->SetVelocity(_startVelocity);
}

void PlayerMovement::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidBody2D.Get();
    if (!body) return;
    const float dt = platform::Time::FixedDeltaTime();
    platform::Vector2 v = body->Velocity();
    if (!_disableAcceleration) {
        // Only the force is scaled by dt; a boost is already a velocity change. Friction follows,
        // so at 0.9 a boost of 2 in x adds 1.8.
        v.x += _force * dt + _velocityBoost.x;
        v.y += _velocityBoost.y;
    }
    if (!_disableFriction) v.x *= _useSkateFriction ? _skateFriction : _friction;
    body->SetVelocity(v);
    _velocityBoost = platform::Vector2::Zero();
}

}  // namespace game
