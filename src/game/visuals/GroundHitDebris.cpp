/*
 * Simulates one piece of debris without a physics body: FixedUpdate integrates position, velocity
 * and bounces, while Update blends the last two steps for drawing, applies the spin and runs the
 * timers that end the flight. OnEnable resets this state for each reuse but leaves velocity and
 * torque alone, so the spawner has to set them.
 */
#include "game/visuals/GroundHitDebris.h"

#include "game/flow/TimeManager.h"
#include "game/util/VisibilityChecker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void GroundHitDebris::Awake() { SetVisibilityChecker(_visibilityChecker.Get()); }

void GroundHitDebris::SetVisibilityChecker(VisibilityChecker* checker) {
    _visibilityChecker = checker;
    // The old handlers go first, so a replaced checker can no longer change this piece's
    // visibility.
    _visibleSubscription.Reset();
    _invisibleSubscription.Reset();
    if (checker) {
        _visibleSubscription = checker->OnBecameVisibleEvent.Subscribe([this] {
            _visible = true;
            _invisibleTime = 0.0f;
        });
        _invisibleSubscription = checker->OnBecameInvisibleEvent.Subscribe([this] { _visible = false; });
    }
}

void GroundHitDebris::OnDestroy() {
    _visibleSubscription.Reset();
    _invisibleSubscription.Reset();
}

void GroundHitDebris::OnEnable() {
    // Both positions start equal; otherwise the first frames would blend from where the previous
    // flight ended.
    _pos = _prevPos = GetTransform().LocalPosition();
    _disappearing = false;
    _floorOffset = 0.02f;
    _invisibleTime = 0.0f;
    _timeSinceGroundHit = 0.0f;
    // Counts as seen until the checker reports otherwise, so the timer for unseen pieces doesn't
    // start on its own.
    _visible = true;
}

void GroundHitDebris::FixedUpdate() {
    const float dt = platform::Time::FixedDeltaTime();
    _prevPos = _pos;
    _pos += _velocity * dt;
    _velocity.y -= 10.0f * dt;
    if (_pos.y < _floorOffset) {
        _pos.y = _floorOffset;
        _torque = _torque * 0.93f;
        // A landing at -5 rebounds at 1.5, and the damping on the next line leaves 1.35.
        if (_velocity.y < 0.0f) _velocity.y *= -0.3f;
        _velocity.y *= 0.9f;
        _velocity.x *= 0.93f;
        _velocity.z *= 0.93f;
        // Only the first touch starts the countdown; later bounces must not restart it, or a
        // bouncing piece would outlive its time.
        if (!_disappearing) {
            _disappearing = true;
            _timeSinceGroundHit = 0.0f;
        }
    }
}

void GroundHitDebris::Update() {
    const TimeManager* time = TimeManager::Instance();
    const float t = time ? time->InterpolationParam() : 1.0f;
    platform::Transform& transform = GetTransform();
    transform.SetLocalPosition(_prevPos + (_pos - _prevPos) * t);
    const float dt = platform::Time::DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() * platform::Quaternion::Euler(_torque * dt));
    if (_disappearing) {
        _timeSinceGroundHit += dt;
        if (_timeSinceGroundHit > _lifeTimeAfterGroundHit + _dissapearTime) {
            Recycle();
            // Leaves before the visibility check, which could otherwise recycle the same piece
            // twice in one frame.
            return;
        }
        // With the defaults, the floor drops from 0.02 to -0.1 one second after the first touch,
        // gravity sinks the piece, and it is recycled after 1.5 seconds.
        if (_timeSinceGroundHit > _lifeTimeAfterGroundHit) _floorOffset = -0.1f;
    }
    if (!_visible) {
        _invisibleTime += dt;
        if (_invisibleTime > _maxInvisibleTime) Recycle();
    }
}

void GroundHitDebris::Recycle() {
    if (_recycle)
        _recycle();
    else
        GetGameObject().SetActive(false);
}

}  // namespace game
