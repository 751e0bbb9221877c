#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// Hands an object back to its pool when its own object stops being seen. The pool is whoever
/// made the object: it gives the return action (which usually deactivates the object for reuse);
/// without one the object is simply deactivated.
class RecycleOnInvisible : public platform::Component {
public:
    void SetObject(platform::GameObject* object) { _object = object; }
    void SetRecycle(std::function<void(platform::GameObject&)> recycle) { _recycle = std::move(recycle); }

    void OnBecameInvisible() override {
        platform::GameObject* object = _object.Get();
        if (!object) return;
        if (_recycle)
            _recycle(*object);
        else
            object->SetActive(false);
    }

private:
    platform::Ref<platform::GameObject> _object;
    std::function<void(platform::GameObject&)> _recycle;
};

}  // namespace game
