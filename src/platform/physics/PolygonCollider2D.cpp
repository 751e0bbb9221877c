/*
 * Validates a polygon outline, stores it and hands it to a sink when shapes are built. A refused
 * outline leaves the stored one untouched, and ShapeChanged runs only once the new points are in
 * place.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderShapeSink.h"

namespace platform {

PolygonCollider2D::PolygonCollider2D()
    : _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

bool PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!IsFinitePoint(points[i])) {
            RefuseShape("a polygon with a point that is not a finite number");
            return false;
        }
        const Vector2& a = points[i];
        const Vector2& b = points[(i + 1) % points.size()];
        // Shoelace sum, twice the signed area: the default unit square adds 0.5 per edge, 2 in
        // all. Clockwise input gives a negative sum, hence the fabs below.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (points.size() < 3 || std::fabs(twiceArea) < 2e-6f) {
        RefuseShape("a polygon with fewer than three points or no area");
        return false;
    }
    _points = std::move(points);
    ShapeChanged();
    return true;
}

void PolygonCollider2D::BuildShapes(ColliderShapeSink& sink) const {
    sink.AddPolygon(_points.data(), static_cast<int>(_points.size()));
}

}  // namespace platform
