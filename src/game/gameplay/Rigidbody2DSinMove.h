#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// A moving platform: each physics step moves its kinematic body to start + offset × c, with
/// c = `SinMove::CosineFactor` of the runner's progress from the start x. The move goes through
/// the body's kinematic move, so a runner standing on the platform is carried along.
///
/// Needs a `Rigidbody2D` on its object (made kinematic at start). Settings are read when the
/// component starts. The runner comes from the scene's `MainGameParts` unless one is given with
/// `SetPlayerRigidbody2D`; without a runner the platform stays where it was authored.
class Rigidbody2DSinMove : public platform::Component {
public:
    /// Full swing from the start position, world units; x and y are used.
    void SetOffset(platform::Vector3 offset) { _offset = offset; }
    /// Swings per unit of runner progress, default 1.
    void SetSpeed(float speed) { _speed = speed; }
    /// Phase shift in half swings, default 0.
    void SetTimingOffset(float timingOffset) { _timingOffset = timingOffset; }
    void SetPlayerRigidbody2D(platform::Rigidbody2D* playerRigidbody2D) {
        _playerRigidbody2D = playerRigidbody2D;
    }

    /// World position of the body when the component started.
    platform::Vector2 StartPos() const { return _startPos; }

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Vector3 _offset;
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    platform::Vector2 _startPos;
};

}  // namespace game
