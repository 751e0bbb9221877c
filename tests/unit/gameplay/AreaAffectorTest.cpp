/*
 * Sends a moving ball through a trigger box that carries an area force, and checks that the force
 * acts on the ball while it overlaps the box and not before or after. Gravity is zero, so the area
 * is the one source of vertical speed, and the affector's current body tells the test when the
 * ball enters and leaves.
 */
#include <gtest/gtest.h>

#include "game/gameplay/AreaAffector.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

TEST(AreaAffectorTest, PushesTheBodyOnlyWhileItIsInside) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::PhysicsWorld::Install(app).SetGravity({0.0f, 0.0f});

    auto& area = platform::GameObject::Create("Area");
    area.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
    auto& box = area.AddComponent<platform::BoxCollider2D>();
    box.SetSize({2.0f, 4.0f});  // x in [1, 3]
    box.SetIsTrigger(true);
    auto& affector = area.AddComponent<game::AreaAffector>();
    affector.SetForce({0.0f, 5.0f, 99.0f});  // z is not used

    auto& ball = platform::GameObject::Create("Ball");
    auto& body = ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>().SetRadius(0.1f);
    // At 5 units/s and 0.02 s a step the ball moves 0.1 per step. With its radius of 0.1 it meets
    // the box's edge at about x = 0.9.
    body.SetVelocity({5.0f, 0.0f});

    runner.Step(5);  // reaches x = 0.5: not yet inside
    EXPECT_EQ(affector.AffectedRigidBody(), nullptr);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);

    ASSERT_TRUE(runner.RunUntil([&] { return affector.AffectedRigidBody() == &body; }, 10));
    runner.Step(10);  // 0.2 s of 5 N on 1 kg inside the area
    const float inside = body.Velocity().y;
    // Each step inside adds about 0.1 to the speed, so the tolerance covers one step more or less
    // around the entry.
    EXPECT_NEAR(inside, 1.0f, 0.15f);

    ASSERT_TRUE(runner.RunUntil([&] { return affector.AffectedRigidBody() == nullptr; }, 50));
    const float leaving = body.Velocity().y;
    runner.Step(10);
    EXPECT_FLOAT_EQ(body.Velocity().y, leaving);
    EXPECT_GT(leaving, inside);
}

}  // namespace
