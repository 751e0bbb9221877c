/*
 * Checks box settings before storing them and hands the box to the sink as four corners; an
 * accepted change rebuilds the fixtures if there are some.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderShapeSink.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
    if (!IsPositiveLength(size.x) || !IsPositiveLength(size.y)) {
        RefuseShape("a box size that is not above zero");
        return;
    }
    _size = size;
    ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        RefuseShape("a negative edge radius");
        return;
    }
    _edgeRadius = radius;
    ShapeChanged();
}

void BoxCollider2D::BuildShapes(ColliderShapeSink& sink) const {
    // A size of 2 × 1 gives corners from (-1, -0.5) to (1, 0.5), listed counter-clockwise.
    Vector2 h = _size * 0.5f;
    const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    sink.AddPolygon(corners, 4, _edgeRadius);
}

}  // namespace platform
