#pragma once

#include "platform/core/Math.h"
#include "platform/render/Vector4.h"

namespace platform {

/// A 4×4 float matrix, column-major (element (row, column) at `m[column * 4 + row]`), acting on
/// column vectors: `a * b` applies b first. Clip space follows OpenGL: x, y and z in [-w, w].
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Zero();
    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Rotate(Quaternion rotation);
    /// Translation × rotation × scale: a local-to-parent transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Perspective projection of a right-handed view space looking down -z; `fieldOfView` is the
    /// vertical angle in degrees, `aspect` width ÷ height, the planes are distances in world units.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    Vector4 Row(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    /// Full projective transform of a point (divides by w; a w of 0 leaves the point undivided).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the bottom row).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Transform of a direction (no translation).
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Transpose() const;
    /// The inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    float Determinant() const;
};

}  // namespace platform
