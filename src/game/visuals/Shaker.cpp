/*
 * Offsets an object with smooth noise for as long as shake time remains. Shake adds time and
 * enables the component, and Update spends that time, moves the object and disables itself at
 * zero. Both work around the local position stored in Awake, so that must run first.
 */
#include "game/visuals/Shaker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {

namespace {

// Smooth value noise in [0, 1] over one axis, a different wave per seed.
float Noise1(float t, float seed) {
    auto hash = [seed](float i) {
        const float h = std::sin(i * 127.1f + seed * 311.7f) * 43758.5453f;
        return h - std::floor(h);
    };
    const float i = std::floor(t);
    const float f = t - i;
    // Eases the blend so the slope is zero at whole values of t and neighbouring spans join
    // without a kink; f = 0.5 gives 0.5, f = 0.25 gives about 0.16.
    const float u = f * f * (3.0f - 2.0f * f);
    return hash(i) + (hash(i + 1.0f) - hash(i)) * u;
}

// A few octaves, so the motion has both drift and jitter.
float Fractal(float t, float seed) {
    // The weights add up to 1, so the sum stays within the range of Noise1 and Update can centre
    // it by subtracting 0.5.
    return (Noise1(t, seed) * 0.5f + Noise1(t * 2.0f, seed + 1.0f) * 0.3f +
            Noise1(t * 4.0f, seed + 2.0f) * 0.2f);
}

}  // namespace

void Shaker::Awake() { _startLocalPos = GetTransform().LocalPosition(); }

void Shaker::OnEnable() { GetTransform().SetLocalPosition(_startLocalPos); }

void Shaker::Shake(float duration) {
    if (duration <= 0.0f) return;
    SetEnabled(true);
    // Time accumulates up to the cap: with a cap of 1, 0.9 left plus 0.2 gives 1.
    _remainingShakeTime = std::min(_remainingShakeTime + duration, _maxShakeDuration);
}

void Shaker::Update() {
    const float dt = platform::Time::DeltaTime();
    _remainingShakeTime -= dt;
    if (_remainingShakeTime <= 0.0f) {
        _remainingShakeTime = 0.0f;
        GetTransform().SetLocalPosition(_startLocalPos);
        SetEnabled(false);
        return;
    }
    // The noise advances `_shakeSpeed` per frame of 60 per second.
    _noiseTime += _shakeSpeed * dt * 60.0f;
    // Fractal uses its seed and the next two, so 0 and 7 share no wave and the axes move
    // independently.
    const float x = Fractal(_noiseTime, 0.0f);
    const float y = Fractal(_noiseTime, 7.0f);
    GetTransform().SetLocalPosition(
        _startLocalPos + platform::Vector3{(x - 0.5f) * _shakeScale, (y - 0.5f) * _shakeScale, 0.0f});
}

void ShakeTest::Update() {
    bool pressed = false;
    for (int i = 0; i < platform::Input::TouchCount(); ++i) {
        const platform::Touch touch = platform::Input::GetTouch(i);
        pressed = pressed || (touch.fingerId == 0 && touch.phase == platform::TouchPhaseEnum::Began);
    }
    if (!pressed) return;
    if (Shaker* shaker = GetGameObject().GetComponent<Shaker>()) shaker->Shake(_shakeDuration);
}

}  // namespace game
