#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// A weak reference to a transform, through its object: reads as none once the object is destroyed.
class TransformRef {
public:
    TransformRef() = default;
    TransformRef(platform::Transform* transform)
        : _object(transform ? &transform->GetGameObject() : nullptr) {}
    platform::Transform* Get() const {
        platform::GameObject* object = _object.Get();
        return object ? &object->GetTransform() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator!() const { return Get() == nullptr; }

private:
    platform::Ref<platform::GameObject> _object;
};

}  // namespace game
