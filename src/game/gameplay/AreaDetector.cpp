#include "game/gameplay/AreaDetector.h"

#include "game/gameplay/AreaAffector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {

void AreaDetector::FixedUpdate() {
    const platform::Vector3 position = GetTransform().Position();
    // Areas are triggers, so the query has to ask for them.
    const int count =
        platform::Physics2D::OverlapCircle({position.x, position.y}, _radius, _overlapColliders.data(),
                                           kMaxOverlapColliders, _areaAffectorLayerMask, true);
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        // The affector sits beside its collider; one on a parent covers compound areas.
        if (const auto* area = _overlapColliders[i]->GetGameObject().GetComponentInParent<AreaAffector>())
            mask |= area->AreaTypeMask();
    }
    if (mask == _areaTypeMask) return;
    _areaTypeMask = mask;
    AreaTypeMaskDidChangeEvent.Invoke(mask);
}

}  // namespace game
