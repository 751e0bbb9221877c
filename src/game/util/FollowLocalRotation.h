/*
 * Holds the target through a reference to its game object and reads the rotation afresh in each
 * Update, so a null target simply leaves the current rotation in place.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// Copies the target's local rotation every frame.
class FollowLocalRotation : public platform::Component {
public:
    void SetTarget(platform::Transform* target) { _target = target ? &target->GetGameObject() : nullptr; }
    void Update() override {
        if (platform::GameObject* target = _target.Get())
            GetTransform().SetLocalRotation(target->GetTransform().LocalRotation());
    }

private:
    platform::Ref<platform::GameObject> _target;
};

}  // namespace game
