/*
 * Checks AnimationCurve in three ways: values at chosen times, the shape of the ease-in-out curve,
 * and the order of keys as they are added, moved and removed. The table test puts each CurveCase
 * through the same comparison and prints `what` when one fails. Expected values between keys with
 * finite tangents follow the cubic Hermite form.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"

using platform::AnimationCurve;
using platform::Keyframe;

namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

}  // namespace

TEST(AnimationCurve, EvaluatesTableOfCases) {
    const float inf = std::numeric_limits<float>::infinity();
    // Ease-in-out gives 3t² - 2t³, so 0.25 yields 0.1875 - 0.03125 = 0.15625. Halfway between
    // keys, a tangent adds an eighth of slope times interval, positive for the out tangent and
    // negative for the in tangent: 2 * 1 / 8 = 0.25, and 2 * 2 / 8 = 0.5 over the longer interval.
    const CurveCase cases[] = {
        {"linear quarter", AnimationCurve::Linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear falling, shifted", AnimationCurve::Linear(2, 10, 4, 0), 3.0f, 5.0f},
        {"ease-in-out midpoint", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease-in-out starts slowly", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease-in-out over a longer span", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        {"clamps before the first key", AnimationCurve::Linear(1, 3, 2, 5), -10.0f, 3.0f},
        {"clamps after the last key", AnimationCurve::Linear(1, 3, 2, 5), 10.0f, 5.0f},
        {"constant", AnimationCurve::Constant(0, 1, 0.7f), 0.3f, 0.7f},
        {"single key holds everywhere", AnimationCurve{Keyframe{5, 2}}, -1.0f, 2.0f},
        {"no keys give 0", AnimationCurve{}, 0.5f, 0.0f},
        // Tangents are slopes, scaled by the key interval: the same slope over twice the interval
        // bulges twice as high.
        {"out tangent, unit interval", AnimationCurve{{0, 0, 0, 2}, {1, 0, 0, 0}}, 0.5f, 0.25f},
        {"out tangent, interval 2", AnimationCurve{{0, 0, 0, 2}, {2, 0, 0, 0}}, 1.0f, 0.5f},
        {"in tangent at the far key", AnimationCurve{{0, 0, 0, 0}, {1, 0, 2, 0}}, 0.5f, -0.25f},
        {"infinite tangent steps", AnimationCurve{{0, 1, 0, inf}, {1, 3, 0, 0}}, 0.9f, 1.0f},
        // The middle segment uses the middle key's out tangent (2), not its in tangent (9): on the line.
        {"middle segment of three keys", AnimationCurve{{0, 0, 1, 1}, {1, 1, 9, 2}, {3, 5, 2, 2}}, 2.0f,
         3.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, EaseInOutIsSymmetricAndMonotonic) {
    AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float previous = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        float t = i / 100.0f;
        float v = curve.Evaluate(t);
        // Points mirrored about the middle must add up to 1, as 0.15625 at 0.25 and 0.84375 at
        // 0.75 do.
        EXPECT_NEAR(v + curve.Evaluate(1.0f - t), 1.0f, 1e-5f) << t;
        // The small slack allows for float rounding near the flat ends.
        EXPECT_GE(v, previous - 1e-6f) << t;
        previous = v;
    }
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1, 10), 0);
    // AddKey returns the index where the key lands: time 0 goes in front and pushes the key at
    // time 1 to index 1.
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 99), -1) << "a second key at one time is refused";
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve[1].value, 10.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);  // flat tangents: the ease-in-out midpoint

    // Going from time 0 to time 2 carries the key past the one at time 1, so its index changes
    // from 0 to 1.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 20}), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 20.0f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2, 0}), -1) << "moving onto another key is refused";
    EXPECT_FLOAT_EQ(curve[0].value, 10.0f) << "a refused move keeps the key";
    // Only the key at time 2 is left, and its value holds at time 0 too.
    curve.RemoveKey(0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 20.0f);
}
