/*
 * Turns a body's horizontal velocity into a target roll and moves the current roll part of the way
 * there every frame. Without a body it does nothing.
 */
#include "game/gameplay/RotateBySpeed.h"

#include "game/flow/MainGameParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void RotateBySpeed::Start() {
    if (!_rigidbody)
        if (MainGameParts* parts = MainGameParts::Instance()) _rigidbody = parts->PlayerRigidbody2D();
}

void RotateBySpeed::Update() {
    platform::Rigidbody2D* body = _rigidbody.Get();
    if (!body) return;
    using platform::Mathf::Clamp;
    const float span = _settings.maxSpeed - _settings.minSpeed;
    // The clamped speed is divided by the span without subtracting `minSpeed`. With the defaults,
    // 0.5 gives 0.5 / 2 = 0.25 and a target of -3 degrees; a zero span gives 0.
    const float s = span != 0.0f ? Clamp(body->Velocity().x, _settings.minSpeed, _settings.maxSpeed) / span : 0.0f;
    const float target = _settings.minRotation + (_settings.maxRotation - _settings.minRotation) * Clamp(s, 0.0f, 1.0f);
    // Closes a share of the remaining gap, 0.08 for a 0.02 s frame at the default `smooth`. The
    // cap at 1 keeps a long frame from overshooting the target.
    _currentRotation += (target - _currentRotation) * Clamp(platform::Time::DeltaTime() * _settings.smooth, 0.0f, 1.0f);
    platform::Transform& t = GetTransform();
    const platform::Vector3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({euler.x, euler.y, _currentRotation});
}

}  // namespace game
