#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

/// A simple polygon (convex or concave, either winding) in its object's space. Polygons Box2D
/// cannot take whole (concave, more than 8 points) are split into several fixtures.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vector2>& Points() const { return _points; }
    /// At least three finite points enclosing an area; other input is refused with an error
    /// and the previous points are kept. A unit square by default.
    bool SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ColliderShapeSink& sink) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace platform
