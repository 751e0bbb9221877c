#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// Shakes its object around its local position for a while: `Shake` adds time (up to
/// `_maxShakeDuration`); each frame the object sits at the stored position plus a smoothly
/// varying offset of up to ±`_shakeScale` ÷ 2 in x and y. Disabled at rest.
class Shaker : public platform::Component {
public:
    void SetShakeScale(float scale) { _shakeScale = scale; }
    void SetShakeSpeed(float speed) { _shakeSpeed = speed; }
    void SetMaxShakeDuration(float seconds) { _maxShakeDuration = seconds; }

    /// Seconds; nothing for 0 or less.
    void Shake(float duration);
    float RemainingShakeTime() const { return _remainingShakeTime; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float _shakeScale = 0.2f;
    float _shakeSpeed = 0.2f;
    float _maxShakeDuration = 1.0f;
    platform::Vector3 _startLocalPos;
    float _remainingShakeTime = 0.0f;
    float _noiseTime = 0.0f;
};

/// Test component: shakes its object's `Shaker` for 0.2 s on each press of the primary pointer.
class ShakeTest : public platform::Component {
public:
    void Update() override;

private:
    float _shakeDuration = 0.2f;
};

}  // namespace game
