#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Keeps other components enabled only while its object is seen: disables them when it wakes,
/// enables them when a renderer of its object becomes visible and disables them when it becomes
/// invisible, then raises `VisibilityChangedEvent` with the new visibility.
class EnableOnVisible : public platform::Component {
public:
    platform::Event<bool> VisibilityChangedEvent;

    void SetComponents(std::vector<platform::Ref<platform::Component>> components) { _components = std::move(components); }
    void AddComponent(platform::Component* component) { _components.emplace_back(component); }

    void Awake() override { SetAll(false); }
    void OnBecameVisible() override { Change(true); }
    void OnBecameInvisible() override { Change(false); }

private:
    void Change(bool visible) {
        SetAll(visible);
        VisibilityChangedEvent.Invoke(visible);
    }
    void SetAll(bool enabled) {
        for (const auto& component : _components)
            if (platform::Component* c = component.Get()) c->SetEnabled(enabled);
    }

    std::vector<platform::Ref<platform::Component>> _components;
};

}  // namespace game
