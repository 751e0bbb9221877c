/*
 * Collects the regions from its direct children on waking, then answers position queries by
 * walking that list.
 */
#include "game/tutorial/RangeRegionManager.h"

#include "game/tutorial/TutorialRegion.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace game {

void RangeRegionManager::Awake() {
    // Emptied first, so waking again does not list a region twice.
    _regions.clear();
    for (platform::Transform* child : GetTransform().Children())
        if (TutorialRegion* region = child->GetGameObject().GetComponent<TutorialRegion>())
            _regions.emplace_back(region);
}

TutorialRegion* RangeRegionManager::RangeRegionForPosition(platform::Vector3 position) const {
    // A ref that yields null is passed over and the search goes on.
    for (const platform::Ref<TutorialRegion>& ref : _regions)
        if (TutorialRegion* region = ref.Get(); region && region->Contains(position.x)) return region;
    return nullptr;
}

}  // namespace game
