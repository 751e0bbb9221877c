#include "game/gameplay/AreaAffector.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void AreaAffector::FixedUpdate() {
    if (_force.x == 0.0f && _force.y == 0.0f) return;
    if (platform::Rigidbody2D* body = _affectedRigidBody.Get())
        body->AddForce({_force.x, _force.y}, platform::Rigidbody2D::ForceModeEnum::Force);
}

void AreaAffector::OnTriggerEnter2D(platform::Collider2D& other) {
    // Only one body is pushed: the last one to enter.
    _affectedRigidBody = other.AttachedRigidbody();
}

void AreaAffector::OnTriggerExit2D(platform::Collider2D& other) {
    // Another body leaving does not release the one still inside.
    if (_affectedRigidBody == other.AttachedRigidbody()) _affectedRigidBody.Reset();
}

}  // namespace game
