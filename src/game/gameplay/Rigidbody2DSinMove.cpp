/*
 * Start caches the body, the runner and the start position, and FixedUpdate computes a fresh
 * target from them in each step. Because the target is built from the start position and not from
 * the last one, rounding errors do not add up.
 */
#include "game/gameplay/Rigidbody2DSinMove.h"

#include "game/flow/MainGameParts.h"
#include "game/gameplay/SinMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void Rigidbody2DSinMove::Start() {
    _rigidbody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    if (!_playerRigidbody2D) {
        if (MainGameParts* parts = MainGameParts::Instance()) _playerRigidbody2D = parts->PlayerRigidbody2D();
    }
    // After this return the reference stays empty, so FixedUpdate does nothing.
    if (!_rigidbody2D) {
        platform::Log::Error("[Rigidbody2DSinMove] '" + GetGameObject().Name() + "' has no Rigidbody2D");
        return;
    }
    _rigidbody2D->SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Kinematic);
    // The body's own position, not the local one: the move targets are world positions.
    _startPos = _rigidbody2D->Position();
    if (!_playerRigidbody2D)
        platform::Log::Warning("[Rigidbody2DSinMove] No runner in the scene; '" + GetGameObject().Name() +
                               "' stays in place");
}

void Rigidbody2DSinMove::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    platform::Rigidbody2D* player = _playerRigidbody2D.Get();
    if (!body || !player) return;
    // Widening both values before subtracting keeps the difference from being rounded to float.
    const float c = SinMove::CosineFactor(
        _speed, _timingOffset, static_cast<double>(player->Position().x) - static_cast<double>(_startPos.x));
    // With offset (4, 2) and c = 0.5 the target is the start position plus (2, 1).
    body->MovePosition({_startPos.x + c * _offset.x, _startPos.y + c * _offset.y});
}

}  // namespace game
