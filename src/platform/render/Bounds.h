#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace platform {

/// An axis-aligned box in world units: a centre and half its size along each axis.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size; never negative

    constexpr Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    /// Grows the box to hold `point`.
    void Encapsulate(Vector3 point) {
        Vector3 lo = Min(), hi = Max();
        SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                  {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    /// Grows the size by `amount` on every axis (half on each side).
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    /// The axis-aligned box around this box transformed by an affine matrix.
    Bounds Transformed(const Matrix4x4& matrix) const {
        Bounds r;
        r.center = matrix.MultiplyPoint3x4(center);
        // Each world half-size is the sum of the absolute matrix row times the local half-sizes.
        for (int row = 0; row < 3; ++row) {
            float e = std::fabs(matrix(row, 0)) * extents.x + std::fabs(matrix(row, 1)) * extents.y +
                      std::fabs(matrix(row, 2)) * extents.z;
            (row == 0 ? r.extents.x : row == 1 ? r.extents.y : r.extents.z) = e;
        }
        return r;
    }
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace platform
