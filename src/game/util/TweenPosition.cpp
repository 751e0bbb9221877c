/*
 * Each new target starts a routine that captures the starting position once, then places the
 * object at a curve-weighted point between there and the target every frame.
 */
#include "game/util/TweenPosition.h"

#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void TweenPosition::SetTargetPos(platform::Vector3 target) {
    if (target == _targetPos) return;
    _targetPos = target;
    StartUniqueRoutine(*this, "Tween", Tween());
}

platform::Vector3 TweenPosition::Current() const {
    return _settings.localPosition ? GetTransform().LocalPosition() : GetTransform().Position();
}

void TweenPosition::Place(platform::Vector3 position) {
    if (_settings.localPosition)
        GetTransform().SetLocalPosition(position);
    else
        GetTransform().SetPosition(position);
}

platform::Routine TweenPosition::Tween() {
    platform::Vector3 start = Current();
    float elapsed = 0.0f;
    while (elapsed < _settings.duration) {
        // Clamping drops any overshoot in the curve.
        float p = platform::Mathf::Clamp01(_animationCurve.Evaluate(elapsed / _settings.duration));
        Place(start + (_targetPos - start) * p);
        elapsed += _settings.unscaledTime ? platform::Time::UnscaledDeltaTime() : platform::Time::DeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    // Lands exactly on the target, since the loop ends before the curve is evaluated at 1; a zero
    // duration jumps here at once.
    Place(_targetPos);
}

}  // namespace game
