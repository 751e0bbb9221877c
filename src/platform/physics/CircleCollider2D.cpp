/*
 * Describes one circle at the local origin to the sink; a refused radius leaves the old one, an
 * accepted one rebuilds existing fixtures.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/physics/ColliderShapeSink.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    if (!IsPositiveLength(radius)) {
        RefuseShape("a radius that is not above zero");
        return;
    }
    _radius = radius;
    ShapeChanged();
}

void CircleCollider2D::BuildShapes(ColliderShapeSink& sink) const { sink.AddCircle({0.0f, 0.0f}, _radius); }

}  // namespace platform
