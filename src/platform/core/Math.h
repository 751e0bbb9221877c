/*
 * Supplies scalar helpers and small value types for vectors, rotations, colours and rectangles,
 * mostly inline. The Lerp functions clamp their factor to 0..1 through Mathf, and only
 * LerpUnclamped extrapolates. Vector equality tolerates small differences, whereas Color and Rect
 * compare their fields exactly. Rotations compose right to left and are expected to have unit
 * length.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

/// Scalar helpers with the conventions of a game engine (degrees for angles, halves to even).
namespace Mathf {
inline constexpr float kPI = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPI / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPI;
// Far too small to alter an ordinary value when added to it; Approximately uses it as a floor for
// comparisons near zero.
inline constexpr float kEpsilon = 1.17549435e-38f;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// Lerp(10, 20, 1.5) stops at 20, where LerpUnclamped gives 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a descending range: InverseLerp(20, 10, 15) is -5 / -10 = 0.5. Equal ends give 0
// instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Never overshoots for a non-negative maxDelta: from 3 towards 10 by 4 gives 7, then exactly 10. A
// negative maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 for values near 1000. The
    // floor is needed because the comparison is strict: without it, 0 would not match 0.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}
inline float Repeat(float t, float length) {
    // Using floor rather than a remainder keeps negative input in range: Repeat(-1, 3) is -1 + 3 =
    // 2. The clamp absorbs rounding at the ends. A length of 0 yields NaN.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // One full cycle is twice the length, up and back down: for length 3, t = 4 gives 3 - |4 - 3|
    // = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 is flat at both ends, so motion eases in and out; t = 0.25 becomes
    // 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
/// Rounds to the nearest whole number; halves go to the even neighbour.
inline float Round(float v) { return std::nearbyint(v); }
inline double Round(double v) { return std::nearbyint(v); }
// 2.5 gives 2 and 3.5 gives 4 under the default rounding mode. The rounded value must fit the
// result type, since the cast is undefined otherwise; the same goes for the conversions below.
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline int64_t RoundToInt64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
// Rounds towards negative infinity, so -1.5 gives -2, where a bare cast would give -1.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
}  // namespace Mathf

// Default-constructed as zero. Because equality is approximate it is not transitive: a may equal b
// and b equal c while a differs from c, so these values make poor lookup keys.
struct Vector2 {
    float x = 0.0f, y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    // Needs no square root, which makes it the cheaper choice for comparing lengths.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // Vectors this short have no reliable direction, so they become zero instead of being
        // divided by a tiny length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Unsigned angle in degrees between two vectors (0 when either is zero).
    static float Angle(Vector2 from, Vector2 to);

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // The operand is passed by value, so v -= v still works although x changes before y is read.
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    /// Equality within a squared distance of 1e-10, as engine vectors compare.
    bool operator==(Vector2 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Deliberately implicit in effect: a Vector2 can be passed wherever a Vector3 is expected and
    // gets z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }

    Vector2 XY() const { return {x, y}; }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // LookRotation depends on this zero result to detect a missing direction or parallel axes.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments negates the result. Cross(Right, Up) is Forward, and LookRotation
    // builds its axes on that handedness.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Multiplies component by component; it is neither a dot nor a cross product.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Unsigned angle in degrees between two vectors (0 when either is zero).
    static float Angle(Vector3 from, Vector3 to);

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    /// Equality within a squared distance of 1e-10, as engine vectors compare.
    bool operator==(Vector3 o) const { return (*this - o).SqrMagnitude() < 9.99999944e-11f; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion for rotations. Euler angles are degrees, applied z, then x, then y.
struct Quaternion {
    // With w = 1 the default value is the identity rotation, not an all-zero quaternion.
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {}; }
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    /// Rotation whose forward (+z) looks along `forward` with `up` as near its up as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // For unit quaternions this is the cosine of half the angle between them, with a sign that
    // depends on which of the two equivalent forms each one has.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);

    /// Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    // This is the conjugate, which equals the inverse only at unit length; normalize first if the
    // value may have drifted.
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    // The right operand is applied first, so a * b rotates by b and then by a. Order matters:
    // Euler writes qy * qx * qz to turn about z first.
    Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
};

struct Color {
    // Alpha starts at 1, so a default colour is opaque black; Clear() is the fully transparent
    // one.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static Color Lerp(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        // Alpha is blended along with the colour channels, which are not premultiplied by it here.
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    bool operator==(const Color& o) const = default;
};

/// Axis-aligned rectangle: x, y of its lower-left corner, width and height.
struct Rect {
    // Width and height are expected to be non-negative; with a negative size XMax falls below XMin
    // and Contains is never true.
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower edges belong to the rectangle and the upper ones do not, so a point on a shared
    // border falls in one neighbour only: a span from 0 to 2 holds 0 but not 2.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons mean that rectangles merely touching along an edge do not overlap. A
        // zero-sized rectangle strictly inside another does count, although it contains no point
        // itself.
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    bool operator==(const Rect& o) const = default;
};

}  // namespace platform
