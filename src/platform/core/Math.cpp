/*
 * Implements the angle and rotation operations too long to be inline. Angles are degrees at the
 * interface and radians inside. Euler and EulerAngles share one rotation order, so a change to
 * either must be matched in the other.
 */
#include "platform/core/Math.h"

#include <algorithm>

namespace platform {

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::kRad2Deg;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::kRad2Deg;
}

// A quaternion stores the half angle: 90 degrees about z gives roughly (0, 0, 0.707, 0.707).
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * Mathf::kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // Applied about z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = AngleAxis(degrees.x, {1, 0, 0});
    Quaternion qy = AngleAxis(degrees.y, {0, 1, 0});
    Quaternion qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    // Two cross products replace two quaternion products; this holds for unit length only. A
    // quarter turn about z takes (1, 0, 0) to t = (0, 1.414, 0) and then to (0, 1, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

static float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    // Near 90 degrees of x, the y and z turns share an axis and cannot be told apart. Euler(90,
    // 30, 10) therefore reads back as about (90, 20, 0), which is the same rotation.
    if (std::fabs(sinX) > 0.99999f) {
        // Gimbal lock: put the whole remaining rotation on y.
        ax = std::copysign(90.0f, sinX);
        ay = std::atan2(2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) *
             Mathf::kRad2Deg;
        ay = -ay;
        az = 0.0f;
    } else {
        ax = std::asin(sinX) * Mathf::kRad2Deg;
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) *
             Mathf::kRad2Deg;
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) *
             Mathf::kRad2Deg;
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < 1e-12f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // The cross product vanishes when up is parallel to forward, so z stands in for up. Looking
    // along (0, 1, 0) then gives r = (-1, 0, 0).
    if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3{0, 0, 1}, f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is well away from zero, with s four times that
    // component, so the divisions stay stable. A half turn about y has trace -1 and takes the m11
    // branch with s = 4 and y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float dot = Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sinTheta approaches zero, so a normalized linear blend replaces
    // the division.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, hence the doubling below; differences under about 0.16 degrees read as 0.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::kRad2Deg;
}

}  // namespace platform
