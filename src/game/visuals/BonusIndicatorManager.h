#pragma once

#include <functional>
#include <string_view>

#include "game/util/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace game {

/// Shows bonus notes under its own object, each from a pool of one template. A note is tilted a
/// little, to one side and then the other on every call, and goes back to the pool by itself
/// (`BonusIndicator`) after its life.
class BonusIndicatorManager : public platform::Component {
public:
    /// Makes one note: an object with a `BonusIndicator` on it or on a child.
    using Template = std::function<platform::GameObject&()>;

    void SetTemplate(Template make);

    /// Takes a note from the pool, puts it under this object at its origin and tilts it about z
    /// by a random angle in [0, 4] or [-4, 0] degrees, the side alternating call by call. The text
    /// and colour are the template's own: they are not applied. Null without a template.
    platform::GameObject* ShowBonus(std::string_view text, platform::Color color);

    std::size_t ActiveIndicators() const { return _pool.ActiveCount(); }
    std::size_t PooledIndicators() const { return _pool.Size(); }

private:
    ObjectPool _pool;
    bool _sideSwitch = false;
};

}  // namespace game
