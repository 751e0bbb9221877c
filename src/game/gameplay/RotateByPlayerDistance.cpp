/*
 * Tilts an object by blending two Euler rotations according to how far the runner's x is from a
 * pivot. The pivot is rebuilt each frame from the x captured on waking, so later moves of the
 * object do not shift it.
 */
#include "game/gameplay/RotateByPlayerDistance.h"

#include <cmath>

#include "game/flow/MainGameParts.h"
#include "platform/core/GameObject.h"

namespace game {

void RotateByPlayerDistance::Awake() {
    _posX = GetTransform().Position().x;
    GetTransform().SetEulerAngles(_settings.startRotation);
}

void RotateByPlayerDistance::Start() {
    if (!_player)
        if (MainGameParts* parts = MainGameParts::Instance()) _player = parts->PlayerObject();
}

void RotateByPlayerDistance::LateUpdate() {
    platform::GameObject* player = _player.Get();
    if (!player) return;
    const float x = player->GetTransform().Position().x;
    const float pivot = _posX - _settings.distanceOffset;
    if (_settings.stopWhenPlayerIsOnTheRightSide && x > pivot) {
        GetTransform().SetEulerAngles(_settings.endRotation);
        SetEnabled(false);
        return;
    }
    // Closeness is 1 at the pivot and 0 at `startDistance`, on either side. With the defaults and
    // the object at x 10, the pivot is 9.5, and a runner at 7 gives 1 - 2.5 / 5 = 0.5. Farther out
    // the last angle simply stays.
    const float t = 1.0f - std::fabs(x - pivot) / _settings.startDistance;
    if (t < 0.0f) return;
    const float p = platform::Mathf::Clamp01(_rotationCurve.Evaluate(t));
    GetTransform().SetEulerAngles(_settings.startRotation + (_settings.endRotation - _settings.startRotation) * p);
}

}  // namespace game
