#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace game {

/// Moves its object to a target position along a curve. Setting a new target replaces a
/// running tween; the target is read at every step, so a change while running takes effect
/// at once.
class TweenPosition : public platform::Component {
public:
    struct Settings {
        bool unscaledTime = false;   // advance on real time
        bool localPosition = false;  // move the local position instead of the world position
        float duration = 1.0f;       // seconds of one tween
    };

    TweenPosition() : _animationCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetAnimationCurve(platform::AnimationCurve curve) { _animationCurve = std::move(curve); }

    platform::Vector3 TargetPos() const { return _targetPos; }
    /// Nothing happens when the new target equals the current one.
    void SetTargetPos(platform::Vector3 target);

private:
    platform::Routine Tween();
    platform::Vector3 Current() const;
    void Place(platform::Vector3 position);

    Settings _settings;
    platform::AnimationCurve _animationCurve;
    platform::Vector3 _targetPos;
};

}  // namespace game
