/*
 * Sets the angles afresh from the stored start rotation in each Update, so no error accumulates
 * between frames.
 */
#include "game/util/Rotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void Rotate::Awake() {
    _startRotation = GetTransform().LocalEulerAngles();
    SetEnabled(false);
}

void Rotate::Update() {
    GetTransform().SetLocalEulerAngles(_startRotation + _rotationVector * (_speed * platform::Time::TimeSinceLevelLoad()));
}

}  // namespace game
