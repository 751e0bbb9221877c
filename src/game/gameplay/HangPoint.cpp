/*
 * Aims the object at its target on each update, using an offset that Awake reads once from the
 * parent.
 */
#include "game/gameplay/HangPoint.h"

#include "platform/core/GameObject.h"

namespace game {

void HangPoint::Awake() {
    const platform::Transform* parent = GetTransform().Parent();
    const platform::Vector3 local = parent ? parent->LocalPosition() : platform::Vector3{};
    // Without a parent the offset is (0, 0, 0.1).
    _targetOffset = {local.x, local.y, 0.1f};
    SetEnabled(false);
}

void HangPoint::Update() {
    platform::GameObject* target = _target.Get();
    if (!target) return;
    GetTransform().LookAt(target->GetTransform().TransformPoint(_targetOffset));
}

}  // namespace game
