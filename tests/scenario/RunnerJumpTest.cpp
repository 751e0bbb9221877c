#include <gtest/gtest.h>

#include <optional>

#include "RunnerWorld.h"
#include "platform/core/Time.h"

using game::QuillibarColor;
using runnertest::kRestHeight;
using runnertest::RunnerWorld;

namespace {

/// Downward speed change of one step under the runner's gravity.
const float kGravityStep = 9.81f * game::RunnerTuning::kGravityScale * 0.02f;

/// A runner resting on a long neutral floor, standing still so only the jump moves it.
game::RunnerConfig StandingRunner() {
    game::RunnerConfig config;
    config.position = {0.0f, 0.5f + kRestHeight};
    config.force = 0.0f;
    config.startVelocity = {0.0f, 0.0f};
    return config;
}

struct JumpWorld : RunnerWorld {
    JumpWorld() : RunnerWorld(StandingRunner()) {
        AddFloor("NeutralGround", -50.0f, 50.0f);
        Play();
        Step(10);
    }
    /// One frame, the finger pressed or lifted first as asked.
    void Frame(std::optional<bool> press = std::nullopt) {
        if (press) (*press ? (void)PressJump() : (void)ReleaseJump());
        Step();
    }
};

using Jumps = std::vector<std::pair<int, int64_t>>;
Jumps JumpList(const RunnerWorld& world) {
    Jumps result;
    for (const auto& jump : world.jumps) result.push_back({jump.jumpsBefore, jump.step});
    return result;
}

TEST(RunnerJumpTest, ATapGivesTheVelocityFloorAndNoSustain) {
    JumpWorld world;
    world.Frame(true);
    const int64_t jumped = world.StepCount();
    const float vyAfterJump = world.Velocity().y;
    world.Frame(false);
    EXPECT_EQ(JumpList(world), (Jumps{{0, jumped}}));
    EXPECT_NEAR(vyAfterJump, 4.0f - kGravityStep, 1e-3f);
    EXPECT_NEAR(world.Velocity().y, vyAfterJump - kGravityStep, 1e-3f)
        << "no sustaining force after the release";
    EXPECT_EQ(world.jumpFinishSteps, (std::vector<int64_t>{jumped + 1}));
    EXPECT_FALSE(world.runner.jump->IsJumping());
}

TEST(RunnerJumpTest, HoldingJumpsOnceUntilReleased) {
    JumpWorld world;
    world.Frame(true);
    const int64_t jumped = world.StepCount();
    const float vyAfterJump = world.Velocity().y;
    world.Frame();
    EXPECT_GT(world.Velocity().y, vyAfterJump - kGravityStep + 0.5f)
        << "the held press adds the decaying force";
    EXPECT_TRUE(world.runner.jump->IsJumping());

    // Held all the way down and beyond the landing: still only the one jump.
    ASSERT_TRUE(world.StepUntil([&] { return world.runner.groundedCheck->IsGrounded(); }, 200));
    world.Step(20);
    EXPECT_EQ(JumpList(world), (Jumps{{0, jumped}}));
    EXPECT_TRUE(world.jumpFinishSteps.empty());

    world.Frame(false);
    world.Frame(true);
    EXPECT_EQ(world.jumps.size(), 2u);
    EXPECT_EQ(world.jumps.back().jumpsBefore, 0);
}

TEST(RunnerJumpTest, OneAirJumpThenPressesDoNothing) {
    JumpWorld world;
    world.Frame(true);
    const int64_t ground = world.StepCount();
    world.Frame(false);
    world.Step(8);

    // Rising faster than the floor already: the air jump keeps the higher speed.
    world.runner.body->SetVelocity({0.0f, 6.0f});
    world.Frame(true);
    const int64_t air = world.StepCount();
    EXPECT_NEAR(world.Velocity().y, 6.0f - kGravityStep, 1e-3f);
    world.Frame(false);
    EXPECT_EQ(JumpList(world), (Jumps{{0, ground}, {1, air}}));
    EXPECT_EQ(world.runner.jump->NumberOfJumpsSinceGrounded(), 2);

    // A third press finds no jump left and no energy to sustain.
    world.Step(3);
    const float before = world.Velocity().y;
    world.Frame(true);
    world.Frame();
    EXPECT_EQ(world.jumps.size(), 2u);
    EXPECT_NEAR(world.Velocity().y, before - 2.0f * kGravityStep, 1e-3f);
}

TEST(RunnerJumpTest, TheAirJumpFromAFallGetsTheVelocityFloor) {
    JumpWorld world;
    world.Frame(true);
    world.Frame(false);
    ASSERT_TRUE(world.StepUntil([&] { return world.Velocity().y < -1.0f; }, 100));
    world.Frame(true);
    EXPECT_EQ(world.jumps.back().jumpsBefore, 1);
    EXPECT_NEAR(world.Velocity().y, 4.0f - kGravityStep, 1e-3f);
}

TEST(RunnerJumpTest, ASecondPressRightAfterTheGroundJumpIsTheAirJump) {
    JumpWorld world;
    world.Frame(true);
    const int64_t ground = world.StepCount();
    world.Frame(false);
    world.Frame(true);  // 0.04 s after the ground jump, within the 0.05 s the ground is ignored
    EXPECT_EQ(JumpList(world), (Jumps{{0, ground}, {1, ground + 2}}));
    EXPECT_EQ(world.runner.jump->NumberOfJumpsSinceGrounded(), 2);
}

// After a double jump, a press made shortly before landing (held less than 0.2 s when the runner
// lands) starts the next ground jump right after the landing; an earlier one does not.
TEST(RunnerJumpTest, APressJustBeforeLandingIsBuffered) {
    auto doubleJump = [](JumpWorld& world) {
        world.Frame(true);
        world.Step(10);
        world.Frame(false);
        world.Step(10);
        world.Frame(true);
        world.Step(10);
        world.Frame(false);
    };
    // The landing step of this double jump, found once and the same on every run.
    int64_t landing = 0;
    {
        JumpWorld world;
        doubleJump(world);
        const std::size_t before = world.enters.size();
        ASSERT_TRUE(world.StepUntil([&] { return world.enters.size() > before; }, 300));
        landing = world.enters.back().step;
    }
    struct Case {
        int framesBeforeLanding;
        bool jumpsOnLanding;
    };
    for (const Case c : {Case{5, true}, Case{15, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "pressed " << c.framesBeforeLanding * 0.02 << " s before landing");
        JumpWorld world;
        doubleJump(world);
        ASSERT_GT(landing - c.framesBeforeLanding, world.StepCount());
        world.Step(static_cast<int>(landing - c.framesBeforeLanding - world.StepCount()) - 1);
        world.Frame(true);  // the press, held from here on
        world.Step(static_cast<int>(landing - world.StepCount()));
        ASSERT_EQ(world.enters.back().step, landing) << "the press did not change the fall";
        world.Step(5);
        if (c.jumpsOnLanding) {
            ASSERT_EQ(world.jumps.size(), 3u);
            EXPECT_EQ(world.jumps.back().jumpsBefore, 0);
            EXPECT_EQ(world.jumps.back().step, landing + 1);
        } else {
            EXPECT_EQ(world.jumps.size(), 2u);
        }
    }
}

}  // namespace

// Slowed time (a tutorial's region) or frames shorter than the physics step leave frames in
// which no step runs. A tap that comes and goes in such frames still jumps, once and as a tap
// (released at the next step), wherever it falls between the steps.
TEST(RunnerJumpTest, AOneFrameTapJumpsEvenInAFrameWithoutAPhysicsStep) {
    struct Case {
        float timeScale;
        double frameTime;
    };
    for (const Case c : {Case{0.4f, 0.02}, Case{0.25f, 0.02}, Case{1.0f, 1.0 / 60.0}}) {
        for (int offset = 0; offset < 6; ++offset) {
            SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << ", frames of " << c.frameTime
                                              << " s, tap " << offset << " frames in");
            JumpWorld world;
            world.frames.SetFrameTime(c.frameTime);
            platform::Time::SetTimeScale(c.timeScale);
            world.Step(offset);
            world.Frame(true);
            world.Frame(false);
            world.Step(12);
            ASSERT_EQ(world.jumps.size(), 1u);
            EXPECT_EQ(world.jumps[0].jumpsBefore, 0);
            EXPECT_EQ(world.jumpFinishSteps, (std::vector<int64_t>{world.jumps[0].step + 1}));
        }
    }
}
