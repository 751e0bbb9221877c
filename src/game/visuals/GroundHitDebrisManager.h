#pragma once

#include <functional>

#include "game/gameplay/QuillibarColor.h"
#include "game/util/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class GameObject;
}

namespace game {

/// Bursts of ground debris where the runner lands hard or dies: pieces of the runner's colour
/// (blue pieces for `Blue`, red ones otherwise) from one pool per colour. A template makes one
/// piece: a root object (placed at the contact point) with a child carrying `GroundHitDebris`.
class GroundHitDebrisManager : public platform::Component {
public:
    using Template = std::function<platform::GameObject&()>;

    /// Pieces made ahead of play for each colour, so that bursts during a level allocate nothing.
    static constexpr int kPrewarmPerColor = 32;

    void SetTemplates(Template blue, Template red);

    /// A burst at a contact: (`hitVelocity` − 1.5) × 2 pieces (truncated; none below 1), thrown
    /// out of the surface and along it with the runner's velocity along the surface.
    void SpawnGroundDebris(QuillibarColor color, platform::Vector2 contactPoint,
                           platform::Vector2 contactNormal, float hitVelocity,
                           platform::Vector2 playerVelocity);
    /// One piece at `position` (world) with a velocity (units per second) and a torque (degrees
    /// per second); null when there is no template.
    platform::GameObject* SpawnGroundDebris(QuillibarColor color, platform::Vector3 position,
                                            platform::Vector3 velocity, platform::Vector3 torque);

    /// How many pieces a burst of `hitVelocity` throws.
    static int PieceCount(float hitVelocity);
    std::size_t ActivePieces() const { return _bluePool.ActiveCount() + _redPool.ActiveCount(); }
    std::size_t PooledPieces() const { return _bluePool.Size() + _redPool.Size(); }

    void Start() override;

private:
    ObjectPool _bluePool;
    ObjectPool _redPool;
};

}  // namespace game
