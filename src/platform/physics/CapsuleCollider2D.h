#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A vertical capsule: width × height, with half circles of the width at top and bottom (a
/// circle when the height is not above the width). Built as a box and two circles.
class CapsuleCollider2D : public Collider2D {
public:
    /// Both above 0; 0.5 × 1 by default.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(ColliderShapeSink& sink) const override;

private:
    Vector2 _size{0.5f, 1.0f};
};

}  // namespace platform
