/*
 * Checks and stores the points of a line strip, then hands neighbouring points to the shape sink
 * as segments when the collider's shapes are built.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderShapeSink.h"

namespace platform {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

bool EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    for (const Vector2& p : points) {
        if (!IsFinitePoint(p)) {
            RefuseShape("an edge with a point that is not a finite number");
            return false;
        }
    }
    if (points.size() < 2) {
        RefuseShape("an edge with fewer than two points");
        return false;
    }
    _points = std::move(points);
    ShapeChanged();
    return true;
}

void EdgeCollider2D::BuildShapes(ColliderShapeSink& sink) const {
    // Three points give two segments, 0–1 and 1–2; the last point starts none.
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) sink.AddSegment(_points[i], _points[i + 1]);
}

}  // namespace platform
