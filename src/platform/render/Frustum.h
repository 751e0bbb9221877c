#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Vector4.h"

namespace platform {

/// The six planes of a view volume, taken from a view-projection matrix; each plane (a, b, c, d)
/// holds a·x + b·y + c·z + d ≥ 0 for points inside.
class Frustum {
public:
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    /// True when the box touches the volume. Conservative: a box near a corner of the volume
    /// may be reported although it lies just outside, never the reverse. The far plane of a deep
    /// perspective, taken from a float matrix, is good to about 1e-4 of its distance.
    bool Intersects(const Bounds& bounds) const;
    bool Contains(Vector3 point) const;
    const Vector4& Plane(int index) const { return _planes[index]; }

private:
    Vector4 _planes[6];  // left, right, bottom, top, near, far
};

}  // namespace platform
