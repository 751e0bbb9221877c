/*
 * Takes one body through the stages of a spring pull: the first step places it at the target plus
 * offset, later ones draw it in through its velocity, and losing the target ends the pull.
 */
#include <gtest/gtest.h>

#include "game/util/PhysicsFollow.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

TEST(PhysicsFollowTest, JumpsToTheTargetThenPullsTheBodyLikeADampedSpring) {
    Application app({.echoLog = false});
    PhysicsWorld::Install(app);
    HeadlessRunner runner(app);
    GameObject& target = GameObject::Create("target");
    target.GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
    GameObject& follower = GameObject::Create("follower");
    auto& body = follower.AddComponent<Rigidbody2D>();
    // Gravity would add to the y velocity, which is compared below with the pull alone.
    body.SetGravityScale(0.0f);
    follower.AddComponent<CircleCollider2D>();
    auto& follow = follower.AddComponent<game::PhysicsFollow>();
    follow.SetTargetTransform(&target.GetTransform());
    follow.SetSettings({.offset = {1.0f, 1.0f, 0.0f}});

    runner.Step(1);  // jumps to (6, 3) before its first step, where the pull is zero
    EXPECT_FLOAT_EQ(body.Position().x, 6.0f);
    EXPECT_FLOAT_EQ(body.Position().y, 3.0f);
    EXPECT_FLOAT_EQ(body.Velocity().x, 0.0f);

    // One step towards (9, 4): v = 0.9 × (0 + 0.02 × 10 × distance), per axis.
    target.GetTransform().SetPosition({8.0f, 3.0f, 0.0f});
    runner.Step(1);
    EXPECT_NEAR(body.Velocity().x, 0.9f * 0.02f * 10.0f * 3.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 0.9f * 0.02f * 10.0f * 1.0f, 1e-5f);
    // The body moves with the damped velocity of this same step, 0.9 × 0.02 × 10 × 3 = 0.54, hence
    // 6.0108.
    EXPECT_NEAR(body.Position().x, 6.0f + 0.54f * 0.02f, 1e-5f);

    runner.Step(300);
    EXPECT_NEAR(body.Position().x, 9.0f, 0.01f);
    EXPECT_NEAR(body.Position().y, 4.0f, 0.01f);

    // Without a target the body is left alone.
    Destroy(target);
    // Damping has to stop along with the pull: at 0.9 a step the speed would be down to about 0.35
    // after ten.
    body.SetVelocity({1.0f, 0.0f});
    runner.Step(10);
    EXPECT_FLOAT_EQ(body.Velocity().x, 1.0f);
}
