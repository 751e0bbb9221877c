#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/SpringJoint2D.h"
#include "unit/physics/PhysicsTestScene.h"

using namespace platform;
using namespace physicstest;

namespace {
struct Hanging {
    GameObject& weight;
    Rigidbody2D& body;
    SpringJoint2D& spring;
};

Hanging Hang(Vector2 at) {
    GameObject& weight = MakeBox("weight", at, 0.2f);
    auto& body = *weight.GetComponent<Rigidbody2D>();
    body.SetGravityScale(0.0f);
    auto& spring = weight.AddComponent<SpringJoint2D>();
    return {weight, body, spring};
}
}  // namespace

TEST(SpringJointTest, ASpringToTheWorldOscillatesAtItsFrequency) {
    World w;
    Hanging h = Hang({0.0f, 0.0f});
    h.spring.SetConnectedAnchor({0.0f, 2.0f});  // a world point 2 m above
    h.spring.SetDistance(1.0f);                 // rest 1 m below it: the weight starts 1 m too far
    h.spring.SetFrequency(1.0f);
    ASSERT_NE(h.spring.Box2DJoint(), nullptr);
    // The first turn at the far side comes after half a period. (Box2D's soft constraint
    // loses some height on the way.)
    int turn = 0;
    float highest = 0.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        w.runner.Step(1);
        float y = h.weight.GetTransform().Position().y;
        if (y > highest) {
            highest = y;
            turn = frame;
        }
    }
    EXPECT_NEAR(turn * 0.02f, 0.5f, 0.04f);
    EXPECT_GT(highest, 1.7f);

    // Critically damped, it settles at the rest length.
    h.spring.SetDampingRatio(1.0f);
    w.runner.Step(200);
    EXPECT_NEAR(h.weight.GetTransform().Position().y, 1.0f, 0.01f);
}

TEST(SpringJointTest, AutoConfigurationAndConnectedBodies) {
    World w;
    GameObject& anchor = MakeBox("anchor", {3.0f, 2.0f}, 0.2f);
    anchor.GetComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyTypeEnum::Static);
    Hanging h = Hang({3.0f, 0.0f});
    h.spring.SetEnabled(false);
    h.spring.SetConnectedBody(anchor.GetComponent<Rigidbody2D>());
    h.spring.SetConnectedAnchor({0.0f, 0.0f});  // the anchor body's origin
    h.spring.SetEnabled(true);
    EXPECT_NEAR(h.spring.Distance(), 2.0f, 1e-5f);  // taken from the poses when made
    h.spring.SetDampingRatio(1.0f);
    h.body.SetPosition({3.0f, -1.0f});
    w.runner.Step(200);
    EXPECT_NEAR(h.weight.GetTransform().Position().y, 0.0f, 0.01f);

    // Without a body the joint waits for one, and comes back with it.
    h.body.SetEnabled(false);
    EXPECT_EQ(h.spring.Box2DJoint(), nullptr);
    h.body.SetEnabled(true);
    EXPECT_NE(h.spring.Box2DJoint(), nullptr);
    Destroy(anchor);
    w.runner.Step(1);
    EXPECT_EQ(h.spring.ConnectedBody(), nullptr);
}
