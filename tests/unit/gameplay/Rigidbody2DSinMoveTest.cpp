/*
 * Checks a physics body that swings about its authored position as the runner advances, in both x
 * and y. The runner comes either from the scene's MainGameParts or from a direct setter, and
 * without one the mover stays put and logs it. The fixture places a kinematic probe as the runner,
 * and each sample takes one physics step before the mover's body is read.
 */
#include <gtest/gtest.h>

#include "game/flow/MainGameParts.h"
#include "game/gameplay/Rigidbody2DSinMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using BodyTypeEnum = platform::Rigidbody2D::BodyTypeEnum;

struct Rigidbody2DSinMoveFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(app);
    platform::GameObject& probeObject = platform::GameObject::Create("Runner");
    platform::Rigidbody2D& probe = probeObject.AddComponent<platform::Rigidbody2D>();

    // Kinematic, so gravity does not carry the probe away from the x positions the tests give it.
    Rigidbody2DSinMoveFixture() { probe.SetBodyType(BodyTypeEnum::Kinematic); }

    game::Rigidbody2DSinMove& MakeMover(float timingOffset, float speed = 1.0f) {
        auto& object = platform::GameObject::Create("Mover");
        object.GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
        // Authored as a dynamic body: the mover must still hold it on its path.
        object.AddComponent<platform::Rigidbody2D>();
        object.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.5f});
        auto& mover = object.AddComponent<game::Rigidbody2DSinMove>();
        // Box2D caps a step's travel at 2 units, so the test keeps the jumps between samples short.
        mover.SetOffset({0.5f, 0.25f, 7.0f});
        mover.SetTimingOffset(timingOffset);
        mover.SetSpeed(speed);
        return mover;
    }
    // Places the runner; the mover's target, set in the next step, is reached in that step.
    platform::Vector2 MoverAt(game::Rigidbody2DSinMove& mover, float runnerX) {
        probe.SetPosition({runnerX, 0.0f});
        runner.Step();
        return mover.GetGameObject().GetComponent<platform::Rigidbody2D>()->Position();
    }
};

TEST_F(Rigidbody2DSinMoveFixture, FollowsTheRunnersProgressOneSwingPerUnit) {
    platform::GameObject::Create("MainGameParts")
        .AddComponent<game::MainGameParts>()
        .SetPlayer(probeObject, nullptr, &probe);
    auto& mover = MakeMover(0.0f);
    struct Sample {
        float runnerX, x, y;
    };
    // At 4.5, half a unit past 4, the cosine is -1, so x = 4 - 0.5 = 3.5 and y = 2 - 0.25 = 1.75.
    // The repeated 5.5 shows that a standing runner leaves the mover still, and 104.5 that a
    // hundred more swings add no drift.
    const Sample samples[] = {{4.0f, 4.5f, 2.25f},  {4.25f, 4.0f, 2.0f}, {4.5f, 3.5f, 1.75f},
                              {5.0f, 4.5f, 2.25f},  {5.5f, 3.5f, 1.75f}, {5.5f, 3.5f, 1.75f},
                              {104.5f, 3.5f, 1.75f}};
    for (const Sample& s : samples) {
        const platform::Vector2 p = MoverAt(mover, s.runnerX);
        EXPECT_NEAR(p.x, s.x, 1e-3f) << "runner at " << s.runnerX;
        EXPECT_NEAR(p.y, s.y, 1e-3f) << "runner at " << s.runnerX;
    }
    // The body was added without choosing a type, so it is the mover that made it kinematic.
    EXPECT_EQ(mover.GetGameObject().GetComponent<platform::Rigidbody2D>()->BodyType(),
              BodyTypeEnum::Kinematic);
}

TEST_F(Rigidbody2DSinMoveFixture, TimingOffsetOneStartsAtTheOppositeEndAndSpeedScalesTheSwing) {
    auto& opposite = MakeMover(1.0f);
    opposite.SetPlayerRigidbody2D(&probe);
    auto& fast = MakeMover(0.0f, 2.0f);
    fast.SetPlayerRigidbody2D(&probe);
    // A timing offset of 1 shifts the phase by half a swing: the cosine starts at -1 and x at 4 -
    // 0.5 = 3.5.
    EXPECT_NEAR(MoverAt(opposite, 4.0f).x, 3.5f, 1e-3f);
    // Speed 2 doubles the phase, so a quarter unit of progress is already half a swing.
    EXPECT_NEAR(MoverAt(fast, 4.25f).x, 3.5f, 1e-3f);
    // Half a swing from the offset and a quarter from progress give a cosine of 0, the middle of
    // the path.
    EXPECT_NEAR(MoverAt(opposite, 4.25f).x, 4.0f, 1e-3f);
}

TEST_F(Rigidbody2DSinMoveFixture, WithoutRunnerStaysWhereAuthored) {
    // A body named "Runner" exists, but the mover is not handed it and there is no MainGameParts,
    // so it counts as having none.
    auto& mover = MakeMover(0.0f);
    runner.Step(20);
    const platform::Vector2 p = mover.GetGameObject().GetComponent<platform::Rigidbody2D>()->Position();
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_TRUE(app.GetLog().Contains("[Rigidbody2DSinMove] No runner in the scene"));
}

}  // namespace
