#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// Short decaying shakes of its object's local position. Enabled by `Shake`, it disables itself
/// when the shake ends (and when it wakes). A new shake replaces a running one. Strength in
/// world units, speed in radians per second, duration in seconds of game time (or real time
/// with `SetUnscaledTime`). Each shake's phase comes from the cosmetic random stream, so shaking
/// never changes what the gameplay random source gives.
class Screenshake : public platform::Component {
public:
    /// The strength over the shake's progress: 1 at the start falling to 0 at the end, unless set.
    Screenshake() : _strengthCurve(platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f)) {}

    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    void SetStrengthCurve(platform::AnimationCurve curve) { _strengthCurve = std::move(curve); }

    void Shake(float duration, float strength, float speed) { Shake(duration, {strength, strength}, speed); }
    void Shake(float duration, platform::Vector2 strength, float speed);

    void Awake() override;
    void LateUpdate() override;

private:
    bool _unscaledTime = false;
    platform::AnimationCurve _strengthCurve;
    float _elapsedTime = 0.0f;
    float _duration = 0.0f;
    platform::Vector2 _strength;
    float _speed = 0.0f;
    float _randomOffset = 0.0f;
};

}  // namespace game
