#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// A decoration that leans with a body's horizontal speed: the roll (degrees about z) eases
/// towards a value between `minRotation` (at `minSpeed` and below) and `maxRotation`, the speed
/// being taken over the span `maxSpeed - minSpeed`; with the defaults a body at rest or moving
/// left leans -6 degrees and one moving right at 1 unit per second or more stands at 0.
/// `smooth` is the fraction per second. Without a body of its own it follows the runner's, taken
/// from the scene's `MainGameParts` before the first frame.
class RotateBySpeed : public platform::Component {
public:
    struct Settings {
        float minRotation = -6.0f;
        float maxRotation = 6.0f;
        float minSpeed = -1.0f;
        float maxSpeed = 1.0f;
        float smooth = 4.0f;
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetRigidbody(platform::Rigidbody2D* body) { _rigidbody = body; }
    float CurrentRotation() const { return _currentRotation; }

    void Start() override;
    void Update() override;

private:
    Settings _settings;
    platform::Ref<platform::Rigidbody2D> _rigidbody;
    float _currentRotation = 0.0f;
};

}  // namespace game
