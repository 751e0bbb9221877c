#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace game {

/// Keeps other objects active only while its own object is seen: deactivates them when it wakes,
/// activates them when a renderer of its object becomes visible, deactivates them when it
/// becomes invisible. The objects belong to the scene; destroyed ones are skipped.
class ActivateOnVisible : public platform::Component {
public:
    void SetObjects(std::vector<platform::Ref<platform::GameObject>> objects) { _objects = std::move(objects); }

    void Awake() override { SetAll(false); }
    void OnBecameVisible() override { SetAll(true); }
    void OnBecameInvisible() override { SetAll(false); }

private:
    void SetAll(bool active) {
        for (const auto& object : _objects)
            if (platform::GameObject* o = object.Get()) o->SetActive(active);
    }

    std::vector<platform::Ref<platform::GameObject>> _objects;
};

}  // namespace game
