#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// Spins its object while it is seen: local Euler angles = the angles it woke with + rotation
/// vector × speed × seconds of game time since the scene loaded (degrees). Disabled when it
/// wakes; enabled when a renderer of its object becomes visible, disabled when it stops being.
/// Because the angle follows the scene clock, an object that comes back into view shows the
/// angle it would have had.
class Rotate : public platform::Component {
public:
    void SetRotationVector(platform::Vector3 vector) { _rotationVector = vector; }
    void SetSpeed(float speed) { _speed = speed; }

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    platform::Vector3 _rotationVector{0.0f, 1.0f, 0.0f};
    float _speed = 1.0f;
    platform::Vector3 _startRotation;
};

}  // namespace game
