#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

/// Instances of one template, reused: `Spawn` activates a free instance at a position (making a
/// new one with the template's factory only when every instance is in use), `Return` deactivates
/// it for the next spawn. `Prewarm` makes instances ahead of play, so that spawning during a level
/// allocates nothing. Instances are objects of the scene the pool was made in and are destroyed
/// with it; an instance destroyed by someone else is forgotten.
class ObjectPool {
public:
    /// Makes one new, inactive instance (the template).
    using Factory = std::function<platform::GameObject&()>;

    ObjectPool() = default;
    explicit ObjectPool(Factory factory) : _factory(std::move(factory)) {}
    void SetFactory(Factory factory) { _factory = std::move(factory); }

    /// Makes instances until `count` exist.
    void Prewarm(std::size_t count);
    /// An active instance at `position` (world units), or null without a factory.
    platform::GameObject* Spawn(platform::Vector3 position);
    /// Deactivates an instance of this pool; anything else is ignored.
    void Return(platform::GameObject& instance);

    std::size_t Size() const { return _instances.size(); }
    std::size_t ActiveCount() const;

private:
    platform::GameObject* Make(bool deactivate);

    Factory _factory;
    std::vector<platform::Ref<platform::GameObject>> _instances;
};

}  // namespace game
