#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RunnerWorld.h"
#include "support/AllocationCounter.h"

using runnertest::kRestHeight;
using runnertest::RunnerWorld;

namespace {

game::RunnerConfig RunnerOnFloor(bool running) {
    game::RunnerConfig config;
    config.startColor = game::QuillibarColor::Blue;
    config.position = {0.0f, 0.5f + kRestHeight};
    if (!running) {
        config.force = 0.0f;
        config.startVelocity = {0.0f, 0.0f};
    }
    return config;
}

/// Highest feet height reached (above the floor top at 0.5) while holding the jump for
/// `holdFrames` frames from the ground (0 holds = no jump), then optionally an air jump at the top
/// of the arc held for `airHoldFrames`.
struct Arc {
    float groundRise = 0.0f;  // top of the first arc above the resting height
    float airRise = 0.0f;     // rise of the air jump above the first arc's top
};
Arc MeasureJump(int holdFrames, int airHoldFrames) {
    RunnerWorld world(RunnerOnFloor(false));
    world.AddFloor("NeutralGround", -50.0f, 50.0f);
    world.Play();
    world.Step(20);
    const float rest = world.Position().y;
    world.PressJump();
    world.Step(holdFrames);
    world.ReleaseJump();
    float top = world.Position().y;
    while (world.Velocity().y > 0.0f) {
        world.Step();
        top = std::max(top, world.Position().y);
    }
    Arc arc{top - rest, 0.0f};
    if (airHoldFrames > 0) {
        world.PressJump();
        world.Step(airHoldFrames);
        world.ReleaseJump();
        float airTop = world.Position().y;
        for (int i = 0; i < 200 && (world.Velocity().y > 0.0f || i < airHoldFrames); ++i) {
            world.Step();
            airTop = std::max(airTop, world.Position().y);
        }
        arc.airRise = airTop - top;
    }
    return arc;
}

TEST(RunnerTuningTest, JumpHeights) {
    const float tap = MeasureJump(1, 0).groundRise;
    const Arc held = MeasureJump(30, 30);
    std::printf("[ RunnerTuning ] tap rise %.3f, held rise %.3f, held air jump from the top adds %.3f\n", tap,
                held.groundRise, held.airRise);
    EXPECT_NEAR(tap, 1.0f, 0.15f);
    EXPECT_NEAR(held.groundRise, 3.0f, 0.3f);
    EXPECT_NEAR(held.airRise, held.groundRise, 0.3f);
}

TEST(RunnerTuningTest, RunsAtSevenUnitsASecondOverSeamsAndThroughALowGap) {
    RunnerWorld world(RunnerOnFloor(true));
    // One-unit neutral pieces side by side: the seams must not catch the runner.
    for (int i = -5; i < 80; ++i)
        world.AddFloor("NeutralGround", static_cast<float>(i), static_cast<float>(i + 1));
    // A gap 1 unit high between x 30 and 40.
    platform::GameObject& ceiling =
        world.AddGround("NeutralGround", {35.0f, 1.5f + 0.5f}, {10.0f, 1.0f}, "Ceiling");
    int ceilingTouches = 0;
    auto sub = world.runner.groundedCheck->GroundCollisionEnterEvent.Subscribe(
        [&](const game::CastHitInfo2D& hit, platform::Vector2, int) {
            ceilingTouches += hit.touchedObject == &ceiling;
        });
    world.Play();

    world.Step(100);  // 2 s to settle
    const float settled = world.Velocity().x;
    float slowest = settled;
    float highest = 0.0f;
    float lowest = 10.0f;
    while (world.Position().x < 70.0f && world.StepCount() < 1000) {
        world.Step();
        slowest = std::min(slowest, world.Velocity().x);
        highest = std::max(highest, world.Position().y);
        lowest = std::min(lowest, world.Position().y);
    }
    std::printf(
        "[ RunnerTuning ] settled speed %.3f, slowest over the seams %.3f, feet between %.4f and %.4f\n",
        settled, slowest, lowest, highest);
    EXPECT_NEAR(settled, 7.0f, 0.1f);
    // Box2D lifts the capsule a little at some seams between separate boxes (the next box's corner
    // under the rounded bottom); it must never catch it.
    EXPECT_GT(slowest, 6.8f);
    EXPECT_LT(highest - lowest, 0.1f);
    EXPECT_GE(world.Position().x, 70.0f);
    EXPECT_EQ(ceilingTouches, 0);
    EXPECT_TRUE(world.deathSteps.empty());
    EXPECT_TRUE(world.runner.groundedCheck->IsGrounded());
    EXPECT_GT(world.runner.groundedCheck->GroundNormal().y, 0.99f);
}

TEST(RunnerTuningTest, LandingReportsTheFallingSpeed) {
    game::RunnerConfig config = RunnerOnFloor(false);
    config.position = {0.0f, 2.5f};
    RunnerWorld world(config);
    world.AddFloor("BlueGround", -5.0f, 5.0f);
    world.Play();
    ASSERT_TRUE(world.StepUntil([&] { return !world.enters.empty(); }, 200));
    ASSERT_EQ(world.enters.size(), 1u);
    EXPECT_EQ(world.enters[0].count, 1);
    EXPECT_LT(world.enters[0].velocityBefore.y, -4.0f) << "the speed from before the impact";
    EXPECT_GT(world.Velocity().y, -1.0f) << "the impact stopped the fall";
    world.Step(10);
    EXPECT_EQ(world.enters.size(), 1u) << "no bounce";
    EXPECT_NEAR(world.Position().y - 0.5f, kRestHeight, 0.01f);
}

// While the cast finds the floor, its normal is the ground normal, even when the newest contact
// is a wall.
TEST(RunnerTuningTest, TheFloorBelowWinsOverAWallContact) {
    RunnerWorld world(RunnerOnFloor(true));
    world.AddFloor("BlueGround", -5.0f, 60.0f);
    world.AddGround("BlueGround", {4.0f, 2.0f}, {1.0f, 3.0f}, "Wall");
    world.Play();
    ASSERT_TRUE(
        world.StepUntil([&] { return world.runner.groundedCheck->NumberOfTouchingGrounds() == 2; }, 200));
    world.Step();
    EXPECT_EQ(world.runner.groundedCheck->TouchingGround(1).normal, platform::Vector2(-1.0f, 0.0f));
    EXPECT_EQ(world.runner.groundedCheck->GroundNormal(), platform::Vector2(0.0f, 1.0f));
    EXPECT_TRUE(world.deathSteps.empty());
}

TEST(RunnerTuningTest, ARunningAndJumpingRunnerStepsWithoutAllocating) {
    RunnerWorld world(RunnerOnFloor(true));
    world.AddFloor("NeutralGround", -5.0f, 2000.0f);
    world.Play();
    auto script = [&](int frame) {
        if (frame % 60 == 0) world.PressJump();
        if (frame % 60 == 1) world.ReleaseJump();
        world.Step();
    };
    for (int frame = 0; frame < 200; ++frame) script(frame);  // warm-up: first contacts, first jumps
    const std::size_t jumpsBefore = world.jumps.size();
    world.jumps.reserve(jumpsBefore + 100);
    world.jumpFinishSteps.reserve(world.jumpFinishSteps.size() + 100);
    world.enters.reserve(world.enters.size() + 100);

    testsupport::AllocationCounter allocations;
    for (int frame = 200; frame < 1200; ++frame) script(frame);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GE(world.jumps.size(), jumpsBefore + 10u) << "the runner jumped in the measured steps";
    EXPECT_TRUE(world.deathSteps.empty());
}

}  // namespace
