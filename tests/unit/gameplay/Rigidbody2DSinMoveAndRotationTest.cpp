/*
 * Checks a kinematic platform that swings in height and angle along one cosine, driven either by
 * the runner's x position or by the level clock. The fixture authors the platform at height 2 and
 * angle 10, with offsets of 1 and 30 added to them in proportion to the cosine. Tests move the
 * probe body by hand, step once and read the platform's body.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/gameplay/Rigidbody2DSinMoveAndRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using BodyTypeEnum = platform::Rigidbody2D::BodyTypeEnum;

struct SinMoveAndRotationFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    // Members initialise in the order declared, so the application exists before the world, and
    // the world before the probe body is added.
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(app);
    platform::Rigidbody2D& probe =
        platform::GameObject::Create("Runner").AddComponent<platform::Rigidbody2D>();
    platform::Rigidbody2D* body = nullptr;
    game::Rigidbody2DSinMoveAndRotation* mover = nullptr;

    void SetUp() override {
        probe.SetBodyType(BodyTypeEnum::Kinematic);
        auto& object = platform::GameObject::Create("Mover");
        object.GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
        body = &object.AddComponent<platform::Rigidbody2D>();
        body->SetBodyType(BodyTypeEnum::Kinematic);
        // Set before the mover is added, so that 10 degrees is the angle it swings around.
        body->SetRotation(10.0f);
        object.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.5f});
        mover = &object.AddComponent<game::Rigidbody2DSinMoveAndRotation>();
        mover->SetOffset({0.0f, 1.0f, 0.0f});
        mover->SetRotationOffset(30.0f);
        mover->SetPlayerRigidbody2D(&probe);
    }
};

TEST_F(SinMoveAndRotationFixture, MovesAndTurnsWithTheRunnersProgress) {
    struct Sample {
        float runnerX, y, rotation;
    };
    // Progress counts from x = 4 and one unit is a full swing. At 4.5 the cosine is -1, giving y =
    // 2 - 1 = 1 and angle 10 - 30 = -20; at 4.25 it is 0, which leaves the authored pose.
    const Sample samples[] = {
        {4.0f, 3.0f, 40.0f}, {4.25f, 2.0f, 10.0f}, {4.5f, 1.0f, -20.0f}, {5.0f, 3.0f, 40.0f}};
    for (const Sample& s : samples) {
        probe.SetPosition({s.runnerX, 0.0f});
        runner.Step();
        EXPECT_NEAR(body->Position().y, s.y, 1e-3f) << "runner at " << s.runnerX;
        EXPECT_NEAR(body->Rotation(), s.rotation, 1e-2f) << "runner at " << s.runnerX;
    }
    // The start angle stays as authored after the swings, so turning does not build up on itself.
    EXPECT_FLOAT_EQ(mover->StartRotation(), 10.0f);
}

TEST_F(SinMoveAndRotationFixture, OnTheLevelClockItSwingsOncePerSecondWithoutARunner) {
    mover->SetUsePlayerDistance(false);
    mover->SetPlayerRigidbody2D(nullptr);
    // Sample at the quarter swings; the mover sets its target from the step's clock.
    float lowest = 10.0f, highest = -10.0f;
    // Fifty steps of 0.02 s make one second, a full swing, so both ends are passed.
    for (int i = 0; i < 50; ++i) {
        runner.Step();
        lowest = std::min(lowest, body->Position().y);
        highest = std::max(highest, body->Position().y);
    }
    EXPECT_NEAR(lowest, 1.0f, 0.01f);
    EXPECT_NEAR(highest, 3.0f, 0.01f);
    // After a whole number of seconds the platform is back at the top of its swing.
    const float y = body->Position().y;
    runner.Step(50);
    EXPECT_NEAR(body->Position().y, y, 1e-3f);
    // On the clock a missing runner is no problem to report, so the warning must not appear.
    EXPECT_FALSE(app.GetLog().Contains("No runner in the scene"));
}

}  // namespace
