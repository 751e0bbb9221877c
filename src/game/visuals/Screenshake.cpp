/*
 * Moves the object's local position along two sine waves scaled by the strength curve. Shake
 * stores the parameters and enables the component; LateUpdate then runs until the time is up,
 * restores the zero position and disables it again.
 */
#include "game/visuals/Screenshake.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void Screenshake::Awake() { SetEnabled(false); }

void Screenshake::Shake(float duration, platform::Vector2 strength, float speed) {
    _speed = speed;
    _randomOffset = platform::CosmeticRandom::Range(0.0f, 10.0f);
    _elapsedTime = 0.0f;
    _duration = duration;
    _strength = strength;
    SetEnabled(true);
}

void Screenshake::LateUpdate() {
    // A duration of zero or less counts as complete, which avoids the division; the check below
    // then ends the shake this frame.
    const float progress = _duration > 0.0f ? _elapsedTime / _duration : 1.0f;
    const float a = _strengthCurve.Evaluate(progress);
    GetTransform().SetLocalPosition({_strength.x * a * std::sin(_speed * _elapsedTime + _randomOffset),
                                     _strength.y * a * std::sin(_randomOffset + _speed * _elapsedTime * 1.3f), 0.0f});
    _elapsedTime += _unscaledTime ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
    if (_elapsedTime >= _duration) {
        GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        SetEnabled(false);
    }
}

}  // namespace game
