#include "game/gameplay/SpringJoint2DFixer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace game {

void SpringJoint2DFixer::Awake() {
    // A joint's anchor is a point of its body: placed by the body's position and rotation, not
    // by the object's scale, so the world point is worked out the same way here.
    platform::Vector2 position;
    float degrees = 0.0f;
    if (const auto* body = GetGameObject().GetComponent<platform::Rigidbody2D>()) {
        position = body->Position();
        degrees = body->Rotation();
    } else {
        const platform::Vector3 p = GetTransform().Position();
        position = {p.x, p.y};
        degrees = GetTransform().EulerAngles().z;
    }
    const float radians = degrees * platform::Mathf::kDeg2Rad;
    const float cosine = std::cos(radians), sine = std::sin(radians);

    for (platform::SpringJoint2D* joint : GetGameObject().GetComponents<platform::SpringJoint2D>()) {
        const platform::Vector2 anchor = joint->Anchor();
        const platform::Vector2 world{position.x + cosine * anchor.x - sine * anchor.y,
                                      position.y + sine * anchor.x + cosine * anchor.y};
        // The joints are tied to the world (no connected body), so the connected anchor is a
        // world point. A distance worked out from the current pose would undo the short rest
        // length.
        joint->SetAutoConfigureDistance(false);
        joint->SetConnectedAnchor(world + _offset);
        joint->SetDampingRatio(kDampingRatio);
        joint->SetFrequency(kFrequency);
        joint->SetDistance(kDistance);
    }
}

}  // namespace game
