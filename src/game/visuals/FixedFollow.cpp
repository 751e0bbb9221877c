/*
 * Places its object relative to another one, and leaves it where it is when there is nothing to
 * follow.
 */
#include "game/visuals/FixedFollow.h"

#include "platform/core/GameObject.h"

namespace game {

void FixedFollow::Follow() {
    const platform::GameObject* follow = _followObject.Get();
    if (!follow) return;
    platform::Vector3 p = follow->GetTransform().Position() + _settings.offset;
    // A fixed axis takes fixedPos as it stands, without the offset.
    if (_settings.fixedX) p.x = _settings.fixedPos.x;
    if (_settings.fixedY) p.y = _settings.fixedPos.y;
    if (_settings.fixedZ) p.z = _settings.fixedPos.z;
    GetTransform().SetPosition(p);
}

}  // namespace game
