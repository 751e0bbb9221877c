/*
 * Start caches the body with its starting position and rotation; FixedUpdate then picks a progress
 * value, from the runner or the clock, and turns it into one factor for both moves. Targets are
 * built from the starting pose in each step, so rounding errors do not add up.
 */
#include "game/gameplay/Rigidbody2DSinMoveAndRotation.h"

#include "game/flow/MainGameParts.h"
#include "game/gameplay/SinMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void Rigidbody2DSinMoveAndRotation::Start() {
    _rigidbody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    if (!_playerRigidbody2D) {
        if (MainGameParts* parts = MainGameParts::Instance()) _playerRigidbody2D = parts->PlayerRigidbody2D();
    }
    if (!_rigidbody2D) {
        platform::Log::Error("[Rigidbody2DSinMoveAndRotation] '" + GetGameObject().Name() +
                             "' has no Rigidbody2D");
        return;
    }
    _rigidbody2D->SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Kinematic);
    _startPos = _rigidbody2D->Position();
    _startRotation = _rigidbody2D->Rotation();
    // In clock mode a missing runner is no problem, so it is not reported.
    if (_usePlayerDistance && !_playerRigidbody2D)
        platform::Log::Warning("[Rigidbody2DSinMoveAndRotation] No runner in the scene; '" +
                               GetGameObject().Name() + "' stays in place");
}

void Rigidbody2DSinMoveAndRotation::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body) return;
    double progress = 0.0;
    if (_usePlayerDistance) {
        platform::Rigidbody2D* player = _playerRigidbody2D.Get();
        // Returns before either move is requested, so position and rotation hold together.
        if (!player) return;
        progress = static_cast<double>(player->Position().x) - static_cast<double>(_startPos.x);
    } else {
        // The physics clock of this step, so the swing does not depend on the frame rate.
        progress = platform::Time::TimeSinceLevelLoad();
    }
    const float c = SinMove::CosineFactor(_speed, _timingOffset, progress);
    body->MovePosition({_startPos.x + c * _offset.x, _startPos.y + c * _offset.y});
    // The same c as the position keeps turn and swing in phase: from 10 degrees with a rotation
    // offset of 90, c = 0.5 gives 55.
    body->MoveRotation(_startRotation + c * _rotationOffset);
}

}  // namespace game
