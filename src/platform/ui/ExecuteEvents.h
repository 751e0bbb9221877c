#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

/// Sends events to handler components.
namespace ExecuteEvents {

/// Whether `object` has an enabled component implementing `Handler` (and is active).
template <typename Handler>
bool HasHandler(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    for (const auto& component : object.Components())
        if (component->Enabled() && !component->IsDestroyRequested() &&
            dynamic_cast<Handler*>(component.get()))
            return true;
    return false;
}

/// The nearest of `object` and its parents that has a `Handler`, or null.
template <typename Handler>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

/// Calls `call(handler)` on every enabled `Handler` component of `object`; false when none.
template <typename Handler, typename Call>
bool Execute(GameObject* object, Call&& call) {
    if (!object || !object->ActiveInHierarchy()) return false;
    bool any = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < object->Components().size(); ++i) {
        Component* component = object->Components()[i].get();
        if (!component->Enabled() || component->IsDestroyRequested()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) {
            call(*handler);
            any = true;
        }
    }
    return any;
}

}  // namespace ExecuteEvents

}  // namespace platform
