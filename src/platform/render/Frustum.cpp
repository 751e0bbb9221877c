#include "platform/render/Frustum.h"

#include <cmath>

namespace platform {

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
    // A clip-space point is inside when -w ≤ x, y, z ≤ w; each bound is one row combination.
    const Vector4 r0 = vp.Row(0), r1 = vp.Row(1), r2 = vp.Row(2), r3 = vp.Row(3);
    Frustum f;
    f._planes[0] = r3 + r0;
    f._planes[1] = r3 - r0;
    f._planes[2] = r3 + r1;
    f._planes[3] = r3 - r1;
    f._planes[4] = r3 + r2;
    f._planes[5] = r3 - r2;
    for (Vector4& p : f._planes) {
        float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0.0f) p = p * (1.0f / length);
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : _planes) {
        // The corner of the box furthest along the plane normal.
        float x = b.center.x + (p.x >= 0.0f ? b.extents.x : -b.extents.x);
        float y = b.center.y + (p.y >= 0.0f ? b.extents.y : -b.extents.y);
        float z = b.center.z + (p.z >= 0.0f ? b.extents.z : -b.extents.z);
        if (p.x * x + p.y * y + p.z * z + p.w < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 q) const {
    for (const Vector4& p : _planes)
        if (p.x * q.x + p.y * q.y + p.z * q.z + p.w < 0.0f) return false;
    return true;
}

}  // namespace platform
