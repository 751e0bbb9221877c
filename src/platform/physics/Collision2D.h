#pragma once

#include <array>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// One point of a contact between two colliders, in world units.
struct ContactPoint2D {
    Vector2 point;
    /// Points away from the other collider, towards the body the report is delivered to
    /// (a body resting on a floor gets (0, 1)).
    Vector2 normal;
    /// Distance between the surfaces at this point; negative while they overlap.
    float separation = 0.0f;
};

/// A collision report as one side sees it. Valid only during the report: the colliders and
/// bodies it names may be destroyed afterwards, so keep `Ref`s, not these pointers.
struct Collision2D {
    /// The other collider.
    Collider2D* collider = nullptr;
    /// This side's collider.
    Collider2D* otherCollider = nullptr;
    /// The other collider's body; null for a static collider.
    Rigidbody2D* rigidbody = nullptr;
    /// This side's body; null for a static collider.
    Rigidbody2D* otherRigidbody = nullptr;
    /// The other body's velocity minus this one's (metres per second) when the contact began.
    Vector2 relativeVelocity;
    /// Contact points: one or two on an enter report, none on an exit report.
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    /// The other collider's object.
    GameObject& GetGameObject() const;
};

}  // namespace platform
