#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace platform {
class Collider2D;
}

namespace game {

/// On the runner: finds the areas that overlap a small circle around the runner's position in
/// every physics step and reports when the combined area bits change. The player controller
/// applies the bits to the movement and the body; the game camera reads them.
class AreaDetector : public platform::Component {
public:
    static constexpr float kDefaultRadius = 0.12f;
    /// Areas seen at once; further overlapping areas in the same step are not counted.
    static constexpr int kMaxOverlapColliders = 10;

    /// Raised with the new mask (bitwise or of `AreaAffector::AreaTypeEnum`) when it differs
    /// from the last one, inside the physics step that found it.
    platform::Event<int> AreaTypeMaskDidChangeEvent;

    /// Bits of all areas overlapping the runner in the last physics step; 0 before the first.
    int AreaTypeMask() const { return _areaTypeMask; }

    /// Layers searched for areas (a mask of layer bits), default none.
    void SetAreaAffectorLayerMask(int layerMask) { _areaAffectorLayerMask = layerMask; }
    int AreaAffectorLayerMask() const { return _areaAffectorLayerMask; }
    /// World units around the object's position, default 0.12.
    void SetRadius(float radius) { _radius = radius; }
    float Radius() const { return _radius; }

    void FixedUpdate() override;

private:
    int _areaAffectorLayerMask = 0;
    float _radius = kDefaultRadius;
    int _areaTypeMask = 0;
    /// Filled by the overlap query in every step; entries past its count are stale.
    std::array<platform::Collider2D*, kMaxOverlapColliders> _overlapColliders{};
};

}  // namespace game
