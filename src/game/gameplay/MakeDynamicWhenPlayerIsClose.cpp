/*
 * Switches a body between kinematic and dynamic by comparing the runner's x with the platform's
 * starting x in the physics step. Start finds the two bodies and records that x. FixedUpdate then
 * tests one of two thresholds, chosen by `_triggered`.
 */
#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"

#include "game/flow/MainGameParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

using BodyTypeEnum = platform::Rigidbody2D::BodyTypeEnum;

void MakeDynamicWhenPlayerIsClose::Start() {
    if (!_rigidbody2D) _rigidbody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    if (!_playerRigidbody2D) {
        if (MainGameParts* parts = MainGameParts::Instance()) _playerRigidbody2D = parts->PlayerRigidbody2D();
    }
    // Stored once because the freed platform can move; both distances are measured from this x.
    _posX = GetTransform().Position().x;
    if (!_rigidbody2D) {
        platform::Log::Error("[MakeDynamicWhenPlayerIsClose] '" + GetGameObject().Name() +
                             "' has no Rigidbody2D");
        return;
    }
    _rigidbody2D->SetBodyType(BodyTypeEnum::Kinematic);
    if (!_playerRigidbody2D)
        platform::Log::Warning("[MakeDynamicWhenPlayerIsClose] No runner in the scene; '" +
                               GetGameObject().Name() + "' stays in place");
}

void MakeDynamicWhenPlayerIsClose::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    platform::Rigidbody2D* player = _playerRigidbody2D.Get();
    if (!body || !player) return;
    const platform::Vector2 p = player->Position();
    // With a start x of 20 and the default distances, the platform is freed at runner x 15 and
    // frozen at 25. Each call takes at most one branch, so freeing and freezing never share a
    // step.
    if (_triggered) {
        if (p.y < kPlayerFallHeight || p.x >= _posX + _disableDistance) {
            // A kinematic body keeps its velocity; without zeroing it the frozen platform would
            // go on falling for ever.
            body->SetBodyType(BodyTypeEnum::Kinematic);
            body->SetVelocity(platform::Vector2::Zero());
            body->SetAngularVelocity(0.0f);
            SetEnabled(false);
        }
    } else if (p.x >= _posX - _triggerDistance) {
        body->SetBodyType(BodyTypeEnum::Dynamic);
        body->SetInterpolation(true);
        _triggered = true;
    }
}

}  // namespace game
