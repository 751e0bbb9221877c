/*
 * Pins down the numeric conventions of the engine's math types: rounding, clamping, angles in
 * degrees, rotations and tolerant vector equality. Each test is a set of independent calls with
 * known answers.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"

using namespace platform;

TEST(MathTest, RoundingTakesHalvesToEven) {
    struct Case {
        double value;
        double expected;
    };
    // A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, and 2500.5 goes down while
    // 12345.5 goes up.
    for (Case c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-2.5, -2}, Case{12345.5, 12346},
                   Case{2500.5, 2500}, Case{2.4, 2}, Case{2.6, 3}}) {
        EXPECT_EQ(Mathf::Round(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(static_cast<float>(c.value)), static_cast<float>(c.expected)) << c.value;
    }
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(4.5f), 4);
}

TEST(MathTest, ClampLerpAndAngles) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
    // Lerp limits the factor 2 to 1 and stops at the end value; the unclamped form runs on to 0 +
    // 10 * 2 = 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4f);
    // A zero vector has no direction, and the answer is a plain 0 instead of a NaN.
    EXPECT_EQ(Vector2::Angle({0, 0}, {1, 0}), 0.0f);
    EXPECT_NEAR(Vector3::Angle({0, 1, 0}, {0, 1, 1}), 45.0f, 1e-4f);
}

TEST(MathTest, QuaternionEulerRoundTripsAndRotates) {
    for (Vector3 euler : {Vector3{0, 0, 90}, Vector3{30, 45, 60}, Vector3{10, 200, 350}, Vector3{0, 0, 0}}) {
        Vector3 back = Quaternion::Euler(euler).EulerAngles();
        Quaternion a = Quaternion::Euler(euler), b = Quaternion::Euler(back);
        // The rotations are compared, not the angles, because different Euler triples can describe
        // the same rotation.
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << euler.x << "," << euler.y << "," << euler.z;
    }
    Vector3 rotated = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(rotated.x, 0.0f, 1e-5f);
    EXPECT_NEAR(rotated.y, 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Euler(0, 0, 90).EulerAngles().z, 90.0f, 1e-3f);
    Quaternion look = Quaternion::LookRotation({1, 0, 0});
    Vector3 forward = look * Vector3::Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
}

TEST(MathTest, VectorEqualityUsesTheEngineTolerance) {
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.001f}));
}
