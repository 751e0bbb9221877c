#pragma once

#include <cmath>

#include "platform/core/Math.h"

namespace platform {

/// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Places interface elements.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Counter-clockwise by `degrees`.
    static Affine2 Rotation(float degrees) {
        const float r = degrees * Mathf::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse; a map that collapses the plane inverts to the zero map.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float i = 1.0f / det;
        return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    }
    /// No rotation or shear.
    bool IsAxisAligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace platform
