/*
 * Builds transform and projection matrices, multiplies them, and applies them to points,
 * directions and four-component vectors. The builders start from the default identity, or from
 * Zero() where most elements must be 0, and write only the elements that differ. TRS builds on
 * Rotate, MultiplyPoint on the Vector4 product, while Determinant and Inverse take their 2×2
 * products from HalfMinors. Results are returned by value and operands stay unchanged, so calls
 * need no set order, though the order of factors in a product matters.
 */
#include "platform/render/Matrix4x4.h"

#include <cmath>

namespace platform {

Matrix4x4 Matrix4x4::Zero() {
    // A default matrix is the identity, so its diagonal has to be cleared too.
    Matrix4x4 r;
    for (float& v : r.m) v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 r;
    r(0, 3) = offset.x;
    r(1, 3) = offset.y;
    r(2, 3) = offset.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r;
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below hold only for a unit quaternion; other lengths would add scale or shear.
    // For 90° about z, z and w are both about 0.7071, so zz = wz = 0.5. That gives r(0, 0) = 0,
    // r(0, 1) = -1 and r(1, 0) = 1, which turns the x axis into the y axis.
    q = q.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Multiplying whole columns by x, y and z equals rotation × scale, without a full matrix
    // product. Scaling rows instead would apply the scale after the rotation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the vertical angle: 90° gives 1 / tan(45°) = 1. The planes must differ
    // and the aspect must not be 0, because both end up in divisors.
    const float f = 1.0f / std::tan(fieldOfView * Mathf::kDeg2Rad * 0.5f);
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Together with the -1 below, which puts -z into w, these two terms map z = -nearPlane to -1
    // and z = -farPlane to 1 after the divide. With planes 1 and 3 they are -2 and -3: z = -1
    // gives -1 / 1, and z = -3 gives 3 / 3.
    r(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    Matrix4x4 r;
    // Each axis is scaled to a length of 2 and then shifted to centre on 0. With left 0 and right
    // 800 the scale is 0.0025 and the shift -1, so x = 800 lands on 1. Opposite sides must differ.
    // The z scale is negative because the view looks down -z.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = -2.0f / (farPlane - nearPlane);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The result is a separate matrix, so `a = a * b` still reads the old elements of a
    // throughout.
    Matrix4x4 r = Zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * o(k, c);
            r(row, c) = sum;
        }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // Only an exact 0 skips the divide; a negative w is divided like any other.
    if (r.w == 0.0f) return r.XYZ();
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Rotation and scale still apply, so a unit direction may come back with another length.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = (*this)(c, row);
    return r;
}

namespace {
// The 2×2 sub-determinants of the upper (s) and lower (c) halves, shared by the determinant and
// the inverse.
struct HalfMinors {
    // Indices 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, with s from rows 0 and
    // 1 and c from rows 2 and 3. Inverse unpacks the fields by position, so their order must stay
    // as declared.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit HalfMinors(const Matrix4x4& a)
        : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
          s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
          s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
          s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
          s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
          s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
          c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
          c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
          c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
          c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
          c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
          c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}

    // Each upper minor is paired with the lower minor of the two remaining columns, such as s0
    // (columns 01) with c5 (columns 23).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

// Cofactor expansion over 2×2 sub-determinants of the upper and lower halves.
float Matrix4x4::Determinant() const { return HalfMinors(*this).Determinant(); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Matrix4x4& a = *this;
    const HalfMinors m(a);
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = m;
    float det = m.Determinant();
    // The test is for exactly 0, with no tolerance, so a nearly singular matrix is still inverted
    // and can give very large elements. A determinant that overflowed or is NaN also yields the
    // zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    float inv = 1.0f / det;
    Matrix4x4 b;
    b(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
    b(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
    b(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
    b(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
    b(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
    b(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
    b(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
    b(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
    b(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
    b(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
    b(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
    b(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
    b(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
    b(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
    b(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
    b(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
    return b;
}

}  // namespace platform
