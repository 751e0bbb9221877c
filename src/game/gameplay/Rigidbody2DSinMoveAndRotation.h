#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// A moving and turning platform: each physics step moves its kinematic body to
/// start + offset × c and turns it to start rotation + rotation offset × c, with
/// c = `SinMove::CosineFactor`. The phase follows the runner's progress from the start x, or,
/// with `SetUsePlayerDistance(false)`, the scaled seconds since the level loaded. Both moves
/// are kinematic moves, so a runner standing on the platform is carried along.
///
/// Needs a `Rigidbody2D` on its object (made kinematic at start). Settings are read when the
/// component starts. The runner comes from the scene's `MainGameParts` unless one is given with
/// `SetPlayerRigidbody2D`; it is needed only while the phase follows the runner.
class Rigidbody2DSinMoveAndRotation : public platform::Component {
public:
    /// Full swing from the start position, world units; x and y are used.
    void SetOffset(platform::Vector3 offset) { _offset = offset; }
    /// Full swing of the rotation from the start rotation, degrees.
    void SetRotationOffset(float degrees) { _rotationOffset = degrees; }
    /// Swings per unit of runner progress (or per second), default 1.
    void SetSpeed(float speed) { _speed = speed; }
    /// Phase shift in half swings, default 0.
    void SetTimingOffset(float timingOffset) { _timingOffset = timingOffset; }
    /// Whether the phase follows the runner (default) or the level's clock.
    void SetUsePlayerDistance(bool usePlayerDistance) { _usePlayerDistance = usePlayerDistance; }
    void SetPlayerRigidbody2D(platform::Rigidbody2D* playerRigidbody2D) {
        _playerRigidbody2D = playerRigidbody2D;
    }

    platform::Vector2 StartPos() const { return _startPos; }
    /// Degrees.
    float StartRotation() const { return _startRotation; }

    void Start() override;
    void FixedUpdate() override;

private:
    platform::Vector3 _offset;
    float _rotationOffset = 0.0f;
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    bool _usePlayerDistance = true;
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    platform::Vector2 _startPos;
    float _startRotation = 0.0f;
};

}  // namespace game
