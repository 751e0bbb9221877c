/*
 * Checks how TimeManager keeps two scales apart: its own game scale, and the platform's global
 * scale, which is zero during a pause and otherwise follows the game scale. The fixture steps a
 * headless application in frames of 0.02 s, so ramps and clocks can be worked out in whole frames.
 * The tests cover direct writes, tweens on real time, the level clock on scaled time and the
 * parameter for drawing between physics steps. Both scales change inside the call itself, so many
 * checks come before the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/flow/TimeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "support/AllocationCounter.h"

namespace {

using game::TimeManager;
using platform::Time::TimeScale;

// The runner refers to the application, so it is declared after it and destroyed first.
struct TimeManagerFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    TimeManager* manager = nullptr;

    void SetUp() override {
        manager = &platform::GameObject::Create("TimeManager").AddComponent<TimeManager>();
        runner.Step();
    }
    // Runs frames until the game time scale reaches `target`; returns the real time it took.
    double RunUntilScale(float target, int maxFrames = 200) {
        // The exact comparison of floats is meant: a tween has to land on its target, and one that
        // stepped past it would run out of frames and fail here. The default limit of 200 frames
        // is 4 s.
        const int before = runner.Frame();
        EXPECT_TRUE(runner.RunUntil([&] { return manager->GameTimeScale() == target; }, maxFrames));
        return (runner.Frame() - before) * runner.FrameTime();
    }
};

TEST_F(TimeManagerFixture, InstanceIsTheSceneComponent) { EXPECT_EQ(TimeManager::Instance(), manager); }

TEST_F(TimeManagerFixture, GlobalScaleIsZeroWhilePausedElseTheGameScale) {
    struct Case {
        const char* what;
        std::function<void(TimeManager&)> op;
        float gameScale;
        float globalScale;
    };
    // The rows run in order on one manager and build on each other: "pause" expects 0.3 because
    // "slow" set it. Inserting or moving a row changes what the later ones must expect.
    const std::vector<Case> cases = {
        {"fresh", [](TimeManager&) {}, 1.0f, 1.0f},
        {"slow", [](TimeManager& m) { m.SetGameTimeScale(0.3f); }, 0.3f, 0.3f},
        {"pause", [](TimeManager& m) { m.SetPause(true); }, 0.3f, 0.0f},
        {"write while paused", [](TimeManager& m) { m.SetGameTimeScale(0.7f); }, 0.7f, 0.0f},
        {"reset while paused", [](TimeManager& m) { m.ResetGameTimeScale(); }, 1.0f, 0.0f},
        {"write again while paused", [](TimeManager& m) { m.SetGameTimeScale(0.6f); }, 0.6f, 0.0f},
        {"pause twice", [](TimeManager& m) { m.SetPause(true); }, 0.6f, 0.0f},
        {"resume applies the stored scale", [](TimeManager& m) { m.SetPause(false); }, 0.6f, 0.6f},
        {"reset", [](TimeManager& m) { m.ResetGameTimeScale(); }, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        c.op(*manager);
        EXPECT_FLOAT_EQ(manager->GameTimeScale(), c.gameScale) << c.what;
        EXPECT_FLOAT_EQ(TimeScale(), c.globalScale) << c.what;
        // Checked again after a frame, to catch per-frame work of the manager that would overwrite
        // the global scale, for example during a pause.
        runner.Step();
        EXPECT_FLOAT_EQ(TimeScale(), c.globalScale) << c.what << " (a frame later)";
    }
}

TEST_F(TimeManagerFixture, CreationResetsAGlobalScaleLeftByAnotherScene) {
    // Written past the manager, as a leftover would be. No frame runs before the checks, so the
    // reset has to happen while the component is being added.
    platform::Time::SetTimeScale(0.25f);
    auto& second = platform::GameObject::Create("Other").AddComponent<TimeManager>();
    EXPECT_FLOAT_EQ(second.GameTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(TimeManagerFixture, TweenRampsOnRealTimeAndEndsExactlyOnTarget) {
    // The ramp moves 1.5 per second, which is 0.03 per frame: the scale stands at 0.97 when this
    // call returns.
    manager->TweenToTimeScale(0.3f);
    // The first step is taken in the calling frame, before anything is drawn.
    EXPECT_NEAR(manager->GameTimeScale(), 1.0f - 1.5f * 0.02f, 1e-6);
    EXPECT_FLOAT_EQ(TimeScale(), manager->GameTimeScale());

    std::vector<float> seen;
    // The first step is already taken, so 0.67 is left: 22 frames reach 0.31 and the 23rd is cut
    // off at 0.3, giving 0.46 s. A ramp slowed by its own scale would need about 0.8 s and fall
    // outside the tolerance.
    const double took = [&] {
        const int before = runner.Frame();
        runner.RunUntil(
            [&] {
                // The condition doubles as a recorder, noting the global scale whenever the runner
                // asks whether to stop.
                seen.push_back(TimeScale());
                return manager->GameTimeScale() == 0.3f;
            },
            200);
        return (runner.Frame() - before) * runner.FrameTime();
    }();
    // 0.7 at 1.5 per second of real time, whatever the scaled frame time is meanwhile.
    EXPECT_NEAR(took, 0.47, 0.03);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]);
    EXPECT_EQ(TimeScale(), 0.3f);
    runner.Step(5);
    EXPECT_EQ(manager->GameTimeScale(), 0.3f);
}

TEST_F(TimeManagerFixture, TweenUpwardsClampsAtTarget) {
    manager->SetGameTimeScale(0.5f);
    // Steps of 0.03 from 0.5 give 0.98 and then 1.01, so the last one has to be cut back to 1.
    manager->TweenToTimeScale(1.0f);
    RunUntilScale(1.0f);
    runner.Step(3);
    EXPECT_EQ(manager->GameTimeScale(), 1.0f);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TimeManagerFixture, TweenGoesOnDuringPauseButTheGlobalScaleStaysZero) {
    manager->SetPause(true);
    manager->TweenToTimeScale(0.5f);
    // Ten frames and the step in the call make 11 × 0.03, so the scale is near 0.67. A tween on
    // scaled time would still stand at 0.97.
    runner.Step(10);
    EXPECT_LT(manager->GameTimeScale(), 0.8f);
    EXPECT_EQ(TimeScale(), 0.0f);
    RunUntilScale(0.5f);
    EXPECT_EQ(TimeScale(), 0.0f);
    manager->SetPause(false);
    // Read without a frame in between: resuming applies the scale the tween reached during the
    // pause.
    EXPECT_EQ(TimeScale(), 0.5f);
}

TEST_F(TimeManagerFixture, TweenToTheCurrentScaleLeavesTheRunningTweenAlone) {
    manager->TweenToTimeScale(0.2f);
    runner.Step(5);
    const float now = manager->GameTimeScale();
    ASSERT_GT(now, 0.2f);
    // A request for the scale held at this moment is ignored; it does not stop the tween at about
    // 0.82. Reaching 0.2 below proves the first tween is still running.
    manager->TweenToTimeScale(now);
    RunUntilScale(0.2f);
    EXPECT_EQ(TimeScale(), 0.2f);
}

TEST_F(TimeManagerFixture, ANewTweenReplacesTheRunningOneFromWhereItStood) {
    manager->SetGameTimeScale(0.2f);
    manager->TweenToTimeScale(1.0f);
    // Sixteen steps in all, so the scale is about 0.68. It has to be above 0.53 for the next
    // tween's first step to be a full 0.03, and below 1 for the first tween to be unfinished.
    runner.Step(15);
    const float reached = manager->GameTimeScale();
    ASSERT_GT(reached, 0.55f);
    ASSERT_LT(reached, 1.0f);
    manager->TweenToTimeScale(0.5f);
    // Only one tween moves the scale: it heads down at once from where the first one stood.
    EXPECT_NEAR(manager->GameTimeScale(), reached - 0.03f, 1e-5);
    float previous = manager->GameTimeScale();
    // Six steps cover the way down to 0.5. The remaining frames would show a leftover upward tween
    // as a rise.
    for (int i = 0; i < 40; ++i) {
        runner.Step();
        EXPECT_LE(manager->GameTimeScale(), previous);
        previous = manager->GameTimeScale();
    }
    EXPECT_EQ(manager->GameTimeScale(), 0.5f);
}

TEST_F(TimeManagerFixture, WritingTheScaleStopsATweenAndResetEndsAtExactlyOne) {
    manager->TweenToTimeScale(0.3f);
    runner.Step(3);
    // An effect writing the scale every frame from its curve.
    for (int i = 0; i < 10; ++i) {
        manager->SetGameTimeScale(0.1f * static_cast<float>(i + 1));
        runner.Step();
        // Still the written value after a frame, so the tween no longer moves it.
        EXPECT_FLOAT_EQ(manager->GameTimeScale(), 0.1f * static_cast<float>(i + 1));
    }
    manager->ResetGameTimeScale();
    // Longer than the 24 steps a tween from 1 to 0.3 takes, so one that came back to life would
    // show.
    runner.Step(40);
    EXPECT_EQ(manager->GameTimeScale(), 1.0f);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TimeManagerFixture, LevelClockFollowsScaledTime) {
    manager->MarkLevelStartTime();
    EXPECT_FLOAT_EQ(manager->LevelElapsedTime(), 0.0f);
    // 50 frames of 0.02 s make one second at full speed; the same 50 at half speed below add 0.5.
    runner.Step(50);
    EXPECT_NEAR(manager->LevelElapsedTime(), 1.0f, 1e-4);

    manager->SetPause(true);
    const float paused = manager->LevelElapsedTime();
    for (int i = 0; i < 20; ++i) {
        runner.Step();
        // Exact equality, since a paused clock may not drift even by rounding.
        EXPECT_EQ(manager->LevelElapsedTime(), paused);
    }
    manager->SetPause(false);

    manager->SetGameTimeScale(0.5f);
    runner.Step(50);
    EXPECT_NEAR(manager->LevelElapsedTime(), paused + 0.5f, 1e-4);

    manager->SetGameTimeScale(1.0f);
    // Moves the start time so that the clock reads 100 s at once. It goes on from there, and 25
    // frames bring it to 100.5.
    manager->SetLevelStartTimeHack();
    EXPECT_NEAR(manager->LevelElapsedTime(), 100.0f, 1e-4);
    runner.Step(25);
    EXPECT_NEAR(manager->LevelElapsedTime(), 100.5f, 1e-4);
}

TEST_F(TimeManagerFixture, InterpolationParamIsTheFractionOfAStepSinceTheLastStep) {
    // At full speed every frame ends exactly on a step: the frame is drawn where physics put it.
    for (int i = 0; i < 3; ++i) {
        runner.Step();
        EXPECT_FLOAT_EQ(manager->InterpolationParam(), 0.0f) << "frame " << i;
    }

    // At half speed a step comes every other frame: the frames between stand half a step past.
    manager->SetGameTimeScale(0.5f);
    std::vector<float> params;
    for (int i = 0; i < 6; ++i) {
        runner.Step();
        params.push_back(manager->InterpolationParam());
    }
    for (size_t i = 1; i < params.size(); ++i) {
        // The sum of neighbours holds whichever of 0 and 0.5 comes first. The next check is needed
        // as well, because a constant 0.25 would also pass this one.
        EXPECT_NEAR(params[i] + params[i - 1], 0.5f, 1e-4) << i;
        EXPECT_TRUE(params[i] < 1e-4f || std::abs(params[i] - 0.5f) < 1e-4f) << i << ": " << params[i];
    }

    // A pause holds the parameter where it stood; slow motion and odd frame lengths keep it
    // inside one step.
    const float before = manager->InterpolationParam();
    manager->SetPause(true);
    runner.Step(5);
    EXPECT_FLOAT_EQ(manager->InterpolationParam(), before);
    manager->SetPause(false);
    // This frame length does not divide evenly into the physics step, so the parameter takes many
    // values instead of alternating between two.
    runner.SetFrameTime(1.0 / 60.0);
    for (const float scale : {1.0f, 0.5f, 0.3f, 2.0f}) {
        manager->SetGameTimeScale(scale);
        // Started at the opposite ends, so the first sample replaces both.
        float lowest = 1.0f, highest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            runner.Step();
            lowest = std::min(lowest, manager->InterpolationParam());
            highest = std::max(highest, manager->InterpolationParam());
        }
        EXPECT_GE(lowest, 0.0f) << "scale " << scale;
        EXPECT_LT(highest, 1.0f) << "scale " << scale;
        EXPECT_GT(highest, 0.3f) << "scale " << scale << ": the parameter should move between steps";
    }
}

TEST_F(TimeManagerFixture, TweeningAllocatesNothing) {
    // Lets first-frame allocations happen before the counter is created.
    runner.Step(3);
    testsupport::AllocationCounter counter;
    manager->TweenToTimeScale(0.5f);
    // 0.5 takes 17 steps, so 30 frames cover the whole ramp, its end and some idle frames.
    runner.Step(30);
    manager->TweenToTimeScale(1.0f);
    runner.Step(30);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(manager->GameTimeScale(), 1.0f);
}

TEST_F(TimeManagerFixture, DestroyingTheManagerEndsItsTween) {
    manager->TweenToTimeScale(0.2f);
    platform::Destroy(manager->GetGameObject());
    // One frame for the destruction to take effect. The scale it leaves is not fixed here, just
    // that it stays put: a living tween would move within the next 30 frames.
    runner.Step();
    const float left = TimeScale();
    runner.Step(30);
    EXPECT_EQ(TimeScale(), left);
}

}  // namespace
