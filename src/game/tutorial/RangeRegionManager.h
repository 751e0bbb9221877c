#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class TutorialRegion;

/// The regions of a tutorial level: the `TutorialRegion`s of its child objects, in child order,
/// gathered when it wakes.
class RangeRegionManager : public platform::Component {
public:
    /// The first region in child order whose open interval holds `position.x` (only x counts);
    /// none when no region does.
    TutorialRegion* RangeRegionForPosition(platform::Vector3 position) const;

    const std::vector<platform::Ref<TutorialRegion>>& Regions() const { return _regions; }

    void Awake() override;

private:
    std::vector<platform::Ref<TutorialRegion>> _regions;
};

}  // namespace game
