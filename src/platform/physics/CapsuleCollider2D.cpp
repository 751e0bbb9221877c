#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ColliderShapeSink.h"

namespace platform {

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (!IsPositiveLength(size.x) || !IsPositiveLength(size.y)) {
        RefuseShape("a capsule size that is not above zero");
        return;
    }
    _size = size;
    ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(ColliderShapeSink& sink) const {
    // Scale the capsule as a whole, so that its ends stay round under a non-uniform scale.
    Vector2 scale = sink.AbsScale();
    float width = _size.x * scale.x;
    float height = _size.y * scale.y;
    float radius = width * 0.5f;
    float unit = std::max(scale.x, scale.y);
    if (unit <= 0.0f) return;
    if (height <= width) {
        sink.AddCircle({0.0f, 0.0f}, radius / unit);
        return;
    }
    // Centres of the end circles in the object's own space (the sink scales them again).
    float halfStraight = (height - width) * 0.5f;
    float centreY = scale.y > 0.0f ? halfStraight / scale.y : 0.0f;
    float halfWidth = scale.x > 0.0f ? radius / scale.x : 0.0f;
    const Vector2 box[4] = {
        {-halfWidth, -centreY}, {halfWidth, -centreY}, {halfWidth, centreY}, {-halfWidth, centreY}};
    sink.AddPolygon(box, 4);
    sink.AddCircle({0.0f, centreY}, radius / unit);
    sink.AddCircle({0.0f, -centreY}, radius / unit);
}

}  // namespace platform
