#include <gtest/gtest.h>

#include "game/gameplay/MakeDynamicWhenPlayerIsClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using game::MakeDynamicWhenPlayerIsClose;
using BodyTypeEnum = platform::Rigidbody2D::BodyTypeEnum;

// A platform 10 units ahead of a runner stand-in whose position the test sets (the thresholds
// are about positions; riding and falling with the real runner are in the scenario tests).
struct FallingPlatformFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(app);
    platform::Rigidbody2D* probe = nullptr;
    platform::Rigidbody2D* platformBody = nullptr;
    MakeDynamicWhenPlayerIsClose* falling = nullptr;

    void SetUp() override {
        auto& probeObject = platform::GameObject::Create("Runner");
        probe = &probeObject.AddComponent<platform::Rigidbody2D>();
        probe->SetBodyType(BodyTypeEnum::Kinematic);

        auto& platformObject = platform::GameObject::Create("Platform");
        platformObject.GetTransform().SetPosition({10.0f, 3.0f, 0.0f});
        platformBody = &platformObject.AddComponent<platform::Rigidbody2D>();
        platformObject.AddComponent<platform::BoxCollider2D>().SetSize({2.0f, 0.5f});
        falling = &platformObject.AddComponent<MakeDynamicWhenPlayerIsClose>();
        falling->SetPlayerRigidbody2D(probe);
    }
    void RunnerAt(float x, float y = 1.0f, int frames = 1) {
        probe->SetPosition({x, y});
        runner.Step(frames);
    }
    float PlatformY() const { return platformBody->Position().y; }
};

TEST_F(FallingPlatformFixture, HeldUntilTheRunnerIsCloseThenFallsThenFreezesPastIt) {
    RunnerAt(0.0f, 1.0f, 20);
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Kinematic);
    EXPECT_FLOAT_EQ(PlatformY(), 3.0f);
    EXPECT_FLOAT_EQ(falling->PosX(), 10.0f);

    RunnerAt(4.99f, 1.0f, 10);
    EXPECT_FALSE(falling->Triggered());
    EXPECT_FLOAT_EQ(PlatformY(), 3.0f);

    RunnerAt(5.0f);
    EXPECT_TRUE(falling->Triggered());
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Dynamic);
    EXPECT_TRUE(platformBody->Interpolation());
    RunnerAt(10.0f, 1.0f, 10);
    EXPECT_LT(PlatformY(), 2.9f);

    RunnerAt(14.99f);
    EXPECT_TRUE(falling->Enabled());
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Dynamic);

    RunnerAt(15.0f);
    EXPECT_FALSE(falling->Enabled());
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Kinematic);
    const float frozenAt = PlatformY();
    // Frozen where it is: no drift from the speed it had, and no second trigger when the runner
    // comes back into range.
    RunnerAt(8.0f, 1.0f, 20);
    EXPECT_FLOAT_EQ(PlatformY(), frozenAt);
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Kinematic);
}

TEST_F(FallingPlatformFixture, FreezesWhenTheRunnerFallsOutOfTheLevel) {
    RunnerAt(6.0f, 1.0f, 5);
    ASSERT_TRUE(falling->Triggered());
    RunnerAt(7.0f, -1.99f, 3);
    EXPECT_TRUE(falling->Enabled());
    RunnerAt(7.0f, -2.01f);
    EXPECT_FALSE(falling->Enabled());
    const float frozenAt = PlatformY();
    runner.Step(10);
    EXPECT_FLOAT_EQ(PlatformY(), frozenAt);
}

TEST_F(FallingPlatformFixture, AlreadyPastAtStartFallsAndFreezesInTurn) {
    // A runner that starts beyond the platform frees it in one step and freezes it in the next:
    // the platform must not stay free for ever.
    RunnerAt(20.0f, 1.0f, 3);
    EXPECT_TRUE(falling->Triggered());
    EXPECT_FALSE(falling->Enabled());
    EXPECT_EQ(platformBody->BodyType(), BodyTypeEnum::Kinematic);
}

}  // namespace
