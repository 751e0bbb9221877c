#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// One ground the runner touches, an entry of `GroundedCheck`'s contact table. A "ground" is
/// anything the runner collides with: floors, walls, ceilings, deadly elements.
///
/// Entries are owned by the table and reused for later contacts: a listener handed one may read
/// it during the event but must not keep it.
struct CastHitInfo2D {
    /// Reserved in `colliderTag` so that copying a tag into a reused entry never allocates.
    static constexpr std::size_t kTagCapacity = 63;

    /// Contact normal of the latest contact with this object, pointing away from the ground.
    platform::Vector2 normal;
    /// World position of the latest contact point.
    platform::Vector2 pos;
    /// The object's tag, read when the contact began.
    std::string colliderTag;
    /// The touched object; none while the entry is being reused, and once the object is destroyed.
    platform::Ref<platform::GameObject> touchedObject;
    /// Identity of the touched object, only ever compared, so that the end of a contact is matched
    /// to its entry even when the object is already being destroyed. Null while being reused.
    const platform::GameObject* touchedObjectKey = nullptr;
};

}  // namespace game
