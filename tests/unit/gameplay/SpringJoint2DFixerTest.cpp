/*
 * Checks that a component ties the spring joints of its object to fixed world points and gives
 * them set spring values, and that a body hung this way comes to rest instead of falling. One test
 * reads the joints right after the platform is built, without running a frame; the other lets the
 * physics run and looks at the resulting pose. Both build their platform through the same helper,
 * in a physics world installed before any body exists.
 */
#include <gtest/gtest.h>

#include "game/gameplay/SpringJoint2DFixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace {

using game::SpringJoint2DFixer;
using platform::Vector2;

struct SpringFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(app);

    struct Built {
        platform::GameObject& object;
        platform::SpringJoint2D& left;
        platform::SpringJoint2D& right;
    };
    // A platform on two springs, built in one awake batch as a level scene builds it.
    Built MakeSpringPlatform(platform::Vector3 position, float rollDegrees, platform::Vector3 scale) {
        // The batch stays open until the function returns, so the pose and both anchors are set by
        // the time it closes. The fixed points depend on them.
        platform::AwakeBatch batch;
        auto& object = platform::GameObject::Create("SpringPlatform");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles({0.0f, 0.0f, rollDegrees});
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<platform::Rigidbody2D>();
        object.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.3f});
        auto& left = object.AddComponent<platform::SpringJoint2D>();
        left.SetAnchor({-0.8f, 0.0f});
        auto& right = object.AddComponent<platform::SpringJoint2D>();
        right.SetAnchor({0.8f, -0.1f});
        object.AddComponent<SpringJoint2DFixer>();
        return {object, left, right};
    }
};

TEST_F(SpringFixture, EveryJointGetsAFixedPointJustAboveItsAnchorAndTheStiffSpring) {
    struct Case {
        platform::Vector3 position;
        float roll;
        platform::Vector3 scale;
        Vector2 left, right;  // expected connected anchors: the anchor's world point, 0.1 higher
    };
    // In the 90 degree case the left anchor (-0.8, 0) turns to (0, -0.8), which lies at (0, 4.2)
    // in the world and gives (0, 4.3). The right anchor (0.8, -0.1) turns to (0.1, 0.8) and gives
    // (0.1, 5.9). Were the scale of 2 applied, the second case would expect 8.4 on the left
    // instead of 9.2.
    const Case cases[] = {
        {{10.0f, 3.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f}, {9.2f, 3.1f}, {10.8f, 3.0f}},
        // The body's pose places its anchors; the object's scale does not.
        {{10.0f, 3.0f, 0.0f}, 0.0f, {2.0f, 1.0f, 1.0f}, {9.2f, 3.1f}, {10.8f, 3.0f}},
        {{0.0f, 5.0f, 0.0f}, 90.0f, {1.0f, 1.0f, 1.0f}, {0.0f, 4.3f}, {0.1f, 5.9f}},
    };
    for (const Case& c : cases) {
        Built b = MakeSpringPlatform(c.position, c.roll, c.scale);
        for (auto [joint, expected] : {std::pair{&b.left, c.left}, std::pair{&b.right, c.right}}) {
            EXPECT_NEAR(joint->ConnectedAnchor().x, expected.x, 1e-4f) << "roll " << c.roll;
            EXPECT_NEAR(joint->ConnectedAnchor().y, expected.y, 1e-4f) << "roll " << c.roll;
            EXPECT_EQ(joint->ConnectedBody(), nullptr);
            EXPECT_FLOAT_EQ(joint->DampingRatio(), SpringJoint2DFixer::kDampingRatio);
            EXPECT_FLOAT_EQ(joint->Frequency(), SpringJoint2DFixer::kFrequency);
            EXPECT_FLOAT_EQ(joint->Distance(), SpringJoint2DFixer::kDistance);
            EXPECT_FALSE(joint->AutoConfigureDistance());
        }
    }
    // The loop compares the joints with the constants themselves, so a changed constant would pass
    // there; these lines pin the values.
    EXPECT_FLOAT_EQ(SpringJoint2DFixer::kDampingRatio, 0.4f);
    EXPECT_FLOAT_EQ(SpringJoint2DFixer::kFrequency, 2.5f);
    EXPECT_FLOAT_EQ(SpringJoint2DFixer::kDistance, 0.005f);
}

TEST_F(SpringFixture, ThePlatformHangsLevelJustBelowItsFixedPoints) {
    // The two joints agree on one height: the left point is 3.1 for an anchor at 0, the right 3.0
    // for an anchor at -0.1. Both put the body's centre near 3.1, which is why it hangs level.
    Built b = MakeSpringPlatform({10.0f, 3.0f, 0.0f}, 0.0f, {1.0f, 1.0f, 1.0f});
    // 200 steps are 4 s, time for the swing to die down; a free fall would cover about 78 units.
    runner.Step(200);
    const auto& body = *b.object.GetComponent<platform::Rigidbody2D>();
    EXPECT_NEAR(body.Position().x, 10.0f, 0.02f);
    // 1 kg on two springs of 2.5 Hz sags about 9.81 / (2 × (2π × 2.5)²) ≈ 0.02 below the rest
    // length; nowhere near a free fall.
    EXPECT_NEAR(body.Position().y, 3.1f - SpringJoint2DFixer::kDistance - 0.02f, 0.03f);
    EXPECT_NEAR(body.Rotation(), 0.0f, 1.0f);
}

}  // namespace
