#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// A hanging point (a hook, a rope's top) that turns to look at the point it holds: the parent
/// object's local x and y, 0.1 deep, taken in the target's space. Runs only while its object is
/// seen: disabled when it wakes, enabled while visible.
class HangPoint : public platform::Component {
public:
    void SetTargetTransform(platform::GameObject* target) { _target = target; }
    platform::Vector3 TargetOffset() const { return _targetOffset; }

    void Awake() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    platform::Ref<platform::GameObject> _target;
    platform::Vector3 _targetOffset;
};

}  // namespace game
