/*
 * Checks the circle cast, ray cast and circle overlap queries of Physics2D on small scenes. One
 * test takes its expected values from b2ShapeCast, one covers casts that begin inside a collider,
 * and one stacks colliders to check filtering, order and capacity. The queries write into a buffer
 * supplied by the test and return how many entries they filled, so only that many may be read.
 */
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "unit/physics/PhysicsTestScene.h"

using namespace platform;
using namespace physicstest;

namespace {

std::vector<std::string> Names(const RaycastHit2D* hits, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hits[i].collider->GetGameObject().Name());
    return names;
}

}  // namespace

// The circle cast gives what Box2D's own shape cast gives for the same circle and fixture.
TEST(QueryTest, CircleCastMatchesBox2DShapeCast) {
    World w;
    GameObject& floor = MakeFloor("floor", 0.0f, 0.0f);
    GameObject& slope = MakeFloor("slope", 30.0f, 0.0f);
    slope.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    w.runner.Step(1);

    struct Case {
        const char* name;
        GameObject* target;
        Vector2 origin;
        Vector2 direction;
        float distance;
        float radius;
    };
    const std::vector<Case> cases = {
        {"down onto the floor", &floor, {0.0f, 0.5f}, {0.0f, -1.0f}, 1.0f, 0.2f},
        {"short ground cast just above the floor", &floor, {1.0f, 0.08f}, {0.0f, -1.0f}, 0.01f, 0.075f},
        {"slanted onto the floor", &floor, {-2.0f, 1.0f}, {1.0f, -1.0f}, 3.0f, 0.1f},
        {"down onto the slope", &slope, {31.0f, 2.0f}, {0.0f, -1.0f}, 3.0f, 0.2f},
        {"past the floor's edge", &floor, {5.5f, 0.5f}, {0.0f, -1.0f}, 2.0f, 0.2f},
        {"too short to reach", &floor, {0.0f, 0.5f}, {0.0f, -1.0f}, 0.1f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const b2Fixture* fixture = c.target->GetComponent<Collider2D>()->Fixtures().at(0);
        b2CircleShape circle;
        circle.m_radius = c.radius;
        b2ShapeCastInput input;
        // Proxy A is the resting collider and B the moving circle; this order makes the output
        // normal face the circle, as the hit's normal does.
        input.proxyA.Set(fixture->GetShape(), 0);
        input.proxyB.Set(&circle, 0);
        input.transformA = fixture->GetBody()->GetTransform();
        input.transformB.Set(b2Vec2(c.origin.x, c.origin.y), 0.0f);
        // CircleCast takes direction and length apart while Box2D wants one translation, so the
        // direction is normalised first: {1, -1} over 3 becomes about {2.12, -2.12}.
        Vector2 unit = c.direction.Normalized();
        input.translationB = b2Vec2(unit.x * c.distance, unit.y * c.distance);
        b2ShapeCastOutput expected;
        bool hit = b2ShapeCast(&expected, &input);

        std::array<RaycastHit2D, 8> hits;
        int count = Physics2D::CircleCast(c.origin, c.radius, c.direction, c.distance, hits.data(), 8,
                                          Physics2D::kAllLayers);
        // Asserted before any hit is read. Cast down from 0.5 with radius 0.2, the circle has
        // about 0.3 to travel: a distance of 1 hits, 0.1 does not.
        ASSERT_EQ(count, hit ? 1 : 0);
        if (!hit) continue;
        EXPECT_EQ(hits[0].collider, c.target->GetComponent<Collider2D>());
        EXPECT_FLOAT_EQ(hits[0].fraction, expected.lambda);
        EXPECT_FLOAT_EQ(hits[0].distance, expected.lambda * c.distance);
        EXPECT_FLOAT_EQ(hits[0].normal.x, expected.normal.x);
        EXPECT_FLOAT_EQ(hits[0].normal.y, expected.normal.y);
        EXPECT_FLOAT_EQ(hits[0].point.x, expected.point.x);
        EXPECT_FLOAT_EQ(hits[0].point.y, expected.point.y);
    }
    // The slope's normal is its face's: tilted by 30 degrees.
    std::array<RaycastHit2D, 8> hits;
    ASSERT_EQ(Physics2D::CircleCast({31.0f, 2.0f}, 0.2f, {0.0f, -1.0f}, 3.0f, hits.data(), 8,
                                    Physics2D::kAllLayers),
              1);
    // A top face turned by 30 degrees has the normal (-sin 30, cos 30), which is (-0.5, 0.866).
    EXPECT_NEAR(hits[0].normal.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 0.8660254f, 1e-4f);
}

TEST(QueryTest, ACircleCastStartingInsideAColliderReportsItAtOnceWithTheSeparatingNormal) {
    World w;
    MakeFloor("floor", 0.0f, 0.0f);
    GameObject& ball = GameObject::Create("ball");
    // Far from the floor, which spans x from -5 to 5, so each cast can meet only one of the two.
    ball.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    ball.AddComponent<CircleCollider2D>().SetRadius(1.0f);
    struct Case {
        const char* name;
        Vector2 origin;
        Vector2 direction;
        Vector2 normal;
    };
    // The expected normal is the shortest way out, not the reverse of the cast: the sideways cast
    // 0.1 under the top still gets up, and 0.6 to the right of the ball's centre gives right. At
    // the exact centre no way out is shorter than another, so the cast direction decides.
    const std::vector<Case> cases = {
        {"sunk a little into the floor", {0.0f, 0.1f}, {0.0f, -1.0f}, {0.0f, 1.0f}},
        {"centre under the floor's top", {2.0f, -0.2f}, {0.0f, -1.0f}, {0.0f, 1.0f}},
        {"cast sideways from inside", {-2.0f, -0.1f}, {1.0f, 0.0f}, {0.0f, 1.0f}},
        {"off the ball's centre", {20.6f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}},
        {"at the ball's centre: against the cast", {20.0f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<RaycastHit2D, 8> hits;
        ASSERT_EQ(
            Physics2D::CircleCast(c.origin, 0.2f, c.direction, 0.5f, hits.data(), 8, Physics2D::kAllLayers),
            1);
        EXPECT_EQ(hits[0].fraction, 0.0f);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_NEAR(hits[0].normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hits[0].normal.y, c.normal.y, 1e-4f);
    }
}

// Colliders stacked under a downward cast: A (layer 1), T (trigger, layer 2), a body that is
// not simulated, C (layer 1), and an edge strip E of three segments (layer 1).
TEST(QueryTest, QueriesHonourLayerMaskTriggersAndCapacityAndReportEachColliderOnce) {
    World w;
    auto place = [](const char* name, float y, int layer, bool trigger) -> GameObject& {
        // y is the top face, so A fills 7.5 to 8, T 5.5 to 6 and C 3.5 to 4, all across the casts'
        // line at x = 0.
        GameObject& o = MakeFloor(name, 0.0f, y, 2.0f, 0.5f);
        o.SetLayer(layer);
        o.GetComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        return o;
    };
    place("A", 8.0f, 1, false);
    place("T", 6.0f, 2, true);
    // It spans 4.5 to 5.5, between T and C and in the casts' path, so only its not being simulated
    // keeps it out of the unmasked results.
    GameObject& off = MakeBox("off", {0.0f, 5.0f});
    off.GetComponent<Rigidbody2D>()->SetSimulated(false);
    place("C", 4.0f, 1, false);
    GameObject& edge = GameObject::Create("E");
    edge.SetLayer(1);
    // The middle segment is 0.2 long and the cast circle's radius is 0.2, so the circle touches
    // all three segments, yet E must be listed once.
    edge.AddComponent<EdgeCollider2D>().SetPoints({{-1.0f, 2.0f}, {-0.1f, 2.0f}, {0.1f, 2.0f}, {1.0f, 2.0f}});
    place("disabled", 3.0f, 1, false).GetComponent<BoxCollider2D>()->SetEnabled(false);
    // No step: queries see colliders as soon as they exist.

    const int layer1 = 1 << 1;
    std::array<RaycastHit2D, 8> hits;
    int n = Physics2D::CircleCast({0.0f, 10.0f}, 0.2f, {0.0f, -1.0f}, 20.0f, hits.data(), 8, layer1);
    EXPECT_EQ(Names(hits.data(), n), (std::vector<std::string>{"A", "C", "E"}));
    n = Physics2D::CircleCast({0.0f, 10.0f}, 0.2f, {0.0f, -1.0f}, 20.0f, hits.data(), 8,
                              Physics2D::kAllLayers, true);
    EXPECT_EQ(Names(hits.data(), n), (std::vector<std::string>{"A", "T", "C", "E"}));
    for (int i = 1; i < n; ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // With room for two, the nearest two must be kept, whatever order the colliders were found in.
    n = Physics2D::CircleCast({0.0f, 10.0f}, 0.2f, {0.0f, -1.0f}, 20.0f, hits.data(), 2,
                              Physics2D::kAllLayers, true);
    EXPECT_EQ(Names(hits.data(), n), (std::vector<std::string>{"A", "T"}));

    n = Physics2D::Raycast({0.0f, 10.0f}, {0.0f, -1.0f}, 20.0f, hits.data(), 8, layer1);
    EXPECT_EQ(Names(hits.data(), n), (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_NEAR(hits[0].point.y, 8.0f, 1e-4f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-5f);
    // From 10 down to A's top at 8 is 2 of the 20 units, hence 0.1; E at 2 is 8 away.
    EXPECT_NEAR(hits[0].fraction, 0.1f, 1e-5f);
    EXPECT_NEAR(hits[2].distance, 8.0f, 1e-4f);
    // A ray from inside A reports it at once, against the ray.
    n = Physics2D::Raycast({0.0f, 7.9f}, {0.0f, -1.0f}, 20.0f, hits.data(), 8, layer1);
    ASSERT_EQ(Names(hits.data(), n), (std::vector<std::string>{"A", "C", "E"}));
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-6f);

    std::array<Collider2D*, 4> found;
    // Triggers are left out unless the last argument asks for them, so T is missed here and found
    // by the next call.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 6.0f}, 0.5f, found.data(), 4, Physics2D::kAllLayers), 0);
    ASSERT_EQ(Physics2D::OverlapCircle({0.0f, 6.0f}, 0.5f, found.data(), 4, Physics2D::kAllLayers, true), 1);
    EXPECT_EQ(found[0]->GetGameObject().Name(), "T");
    // The circle reaches from 5.8 to 8.2, so it overlaps both T and A; the next two calls cut that
    // to one, by capacity and by mask.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 7.0f}, 1.2f, found.data(), 4, Physics2D::kAllLayers, true), 2);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 7.0f}, 1.2f, found.data(), 1, Physics2D::kAllLayers, true), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 7.0f}, 1.2f, found.data(), 4, 1 << 2, true), 1);
}
