#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// An axis-aligned box in its object's space, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in the object's units; both must be above 0 (1 × 1 by default).
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    /// Rounds the corners: the box grows outwards by this radius (0 by default).
    float EdgeRadius() const { return _edgeRadius; }
    void SetEdgeRadius(float radius);

protected:
    void BuildShapes(ColliderShapeSink& sink) const override;

private:
    Vector2 _size = Vector2::One();
    float _edgeRadius = 0.0f;
};

}  // namespace platform
