#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "RunnerWorld.h"
#include "game/gameplay/PlayerMovement.h"

using game::PlayerController;
using game::QuillibarColor;
using runnertest::kRestHeight;
using runnertest::RunnerWorld;

namespace {

using StateEnum = PlayerController::PlayerStateEnum;

game::RunnerConfig Config(QuillibarColor color, platform::Vector2 position, bool running = true) {
    game::RunnerConfig config;
    config.startColor = color;
    config.position = position;
    if (!running) {
        config.force = 0.0f;
        config.startVelocity = {0.0f, 0.0f};
    }
    return config;
}

// A blue runner drops onto red ground. The wrong-colour timer starts in the landing step L and
// runs out in step L + 5 (0.09 s in steps of 0.02): a switch raised by the end of frame L + 4
// saves it; otherwise it dies in step L + 5, whatever it did meanwhile.
TEST(RunnerDeathRulesTest, LandingOnTheOtherColourNeedsASwitchWithinTheTolerance) {
    struct Case {
        const char* what;
        std::vector<int> switchFrames;  // frames after the landing in which the switch is raised
        std::optional<int> jumpFrame;
        std::vector<int64_t> deathSteps;  // after the landing
    };
    const Case cases[] = {
        {"switch in the last frame of the tolerance", {4}, std::nullopt, {}},
        {"switch in the first frame", {1}, std::nullopt, {}},
        {"switch one frame late", {5}, std::nullopt, {5}},
        {"no switch", {}, std::nullopt, {5}},
        {"no switch, jumped off meanwhile", {}, 1, {5}},
        // Blue again when the timer runs out; the switch back on red also started the
        // leave-ground timer, which runs out five steps after it.
        {"switched to red and back", {1, 3}, std::nullopt, {5, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 1.0f}));
        world.AddFloor("RedGround", -5.0f, 60.0f);
        int kicks = 0;
        auto kickSub =
            world.runner.controller->PlayerDidPerformLateColorSwitchBoostEvent.Subscribe([&] { ++kicks; });
        world.Play();
        ASSERT_TRUE(world.StepUntil([&] { return !world.enters.empty(); }));
        const int64_t landing = world.enters[0].step;
        ASSERT_EQ(world.StepCount(), landing);

        for (int frame = 1; frame <= 30; ++frame) {
            if (std::count(c.switchFrames.begin(), c.switchFrames.end(), frame)) world.TapSwitch();
            if (c.jumpFrame && *c.jumpFrame == frame) world.PressJump();
            world.Step();
        }
        std::vector<int64_t> expected;
        for (int64_t offset : c.deathSteps) expected.push_back(landing + offset);
        EXPECT_EQ(world.deathSteps, expected);
        if (c.deathSteps.empty()) {
            EXPECT_EQ(world.Color(), QuillibarColor::Red);
        }
        EXPECT_TRUE(world.runner.controller->ColorSwitchWasUsed() == !c.switchFrames.empty());
        // Taking the colour of the floor the runner stands on earns the late-switch kick.
        EXPECT_EQ(kicks, c.switchFrames.empty() ? 0 : 1);
    }
}

// A runner resting on ground that switches colour must leave it within 0.1 s (five steps after
// the frame of the switch), unless the ground is neutral.
TEST(RunnerDeathRulesTest, SwitchingOnGroundNeedsTheRunnerToLeaveIt) {
    struct Case {
        const char* what;
        const char* floor;
        std::optional<int> jumpFrame;  // frames after the switch
        std::optional<int> switchBackFrame;
        bool dies;
    };
    const Case cases[] = {
        {"stays on red", "RedGround", std::nullopt, std::nullopt, true},
        {"jumps off at once", "RedGround", 1, std::nullopt, false},
        {"switches back to red meanwhile", "RedGround", std::nullopt, 2, true},
        {"on neutral ground", "NeutralGround", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld world(Config(QuillibarColor::Red, {0.0f, 0.5f + kRestHeight}));
        world.AddFloor(c.floor, -5.0f, 60.0f);
        world.Play();
        world.Step(10);
        ASSERT_TRUE(world.runner.groundedCheck->IsGrounded());
        ASSERT_TRUE(world.deathSteps.empty());

        world.TapSwitch();
        world.Step();
        const int64_t switched = world.StepCount();
        ASSERT_EQ(world.Color(), QuillibarColor::Blue);
        for (int frame = 1; frame <= 30; ++frame) {
            if (c.jumpFrame && *c.jumpFrame == frame) world.PressJump();
            if (c.switchBackFrame && *c.switchBackFrame == frame) world.TapSwitch();
            world.Step();
        }
        if (c.dies) {
            EXPECT_EQ(world.deathSteps, (std::vector<int64_t>{switched + 5}));
        } else {
            EXPECT_TRUE(world.deathSteps.empty());
        }
    }
}

// Walls count as ground for the switch rule; a ceiling of the old colour does not. The runner
// is held against the piece: floating into a wall, falling upwards onto a ceiling.
TEST(RunnerDeathRulesTest, SwitchingOnAWallStartsTheLeaveGroundTimerAndOnACeilingIsSafe) {
    struct Case {
        const char* what;
        bool running;
        float gravityScale;
        platform::Vector2 center, size;
        float normalX, normalY;
        bool dies;
    };
    const Case cases[] = {
        {"wall", true, 0.0f, {1.5f, 0.2f}, {1.0f, 6.0f}, -1.0f, 0.0f, true},
        {"ceiling", false, -0.5f, {0.0f, 0.2f + 0.725f + 0.5f}, {4.0f, 1.0f}, 0.0f, -1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunnerWorld world(Config(QuillibarColor::Red, {0.0f, 0.2f}, c.running));
        world.AddGround("RedGround", c.center, c.size);
        world.runner.body->SetGravityScale(c.gravityScale);
        world.Play();
        world.Step(10);
        ASSERT_EQ(world.runner.groundedCheck->NumberOfTouchingGrounds(), 1);
        EXPECT_NEAR(world.runner.groundedCheck->GroundNormal().x, c.normalX, 0.1f);
        EXPECT_NEAR(world.runner.groundedCheck->GroundNormal().y, c.normalY, 0.1f);
        world.TapSwitch();
        world.Step();
        const int64_t switched = world.StepCount();
        if (c.dies) {
            EXPECT_GT(world.runner.controller->MustBeNotGroundedTimer(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(world.runner.controller->MustBeNotGroundedTimer(), 0.0f);
        }
        world.Step(20);
        if (c.dies) {
            EXPECT_EQ(world.deathSteps, (std::vector<int64_t>{switched + 5}));
        } else {
            EXPECT_TRUE(world.deathSteps.empty());
        }
    }
}

TEST(RunnerDeathRulesTest, DeadlyElementsAndMixedTagsKillAtOnce) {
    {
        SCOPED_TRACE("a deadly element ahead");
        RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 0.5f + kRestHeight}));
        world.AddFloor("BlueGround", -5.0f, 60.0f);
        world.AddGround("Deadly", {5.0f, 1.0f}, {0.5f, 1.0f});
        world.Play();
        ASSERT_TRUE(world.StepUntil([&] { return world.Deaths() > 0; }, 200));
        ASSERT_EQ(world.enters.back().tag, "Deadly");
        EXPECT_EQ(world.deathSteps, (std::vector<int64_t>{world.enters.back().step}));
    }
    {
        SCOPED_TRACE("red floor running into a neutral floor that touches it");
        RunnerWorld world(Config(QuillibarColor::Red, {0.0f, 0.5f + kRestHeight}));
        world.AddFloor("RedGround", -5.0f, 5.0f);
        world.AddFloor("NeutralGround", 5.0f, 30.0f);
        world.Play();
        world.Step(150);
        const auto neutral =
            std::find_if(world.enters.begin(), world.enters.end(),
                         [](const RunnerWorld::Enter& e) { return e.tag == "NeutralGround"; });
        ASSERT_NE(neutral, world.enters.end());
        EXPECT_EQ(neutral->count, 2);
        EXPECT_EQ(world.deathSteps, (std::vector<int64_t>{neutral->step}));
    }
}

TEST(RunnerDeathRulesTest, RulesFiringInTheSameStepReportOneDeath) {
    {
        SCOPED_TRACE("landing across a deadly element and blue ground");
        RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 1.0f}, false));
        world.AddGround("Deadly", {-1.0f, 0.0f}, {2.0f, 1.0f});
        world.AddGround("BlueGround", {1.0f, 0.0f}, {2.0f, 1.0f});
        world.Play();
        world.Step(60);
        ASSERT_EQ(world.enters.size(), 2u);
        ASSERT_EQ(world.enters[0].step, world.enters[1].step);
        EXPECT_EQ(world.deathSteps, (std::vector<int64_t>{world.enters[0].step}));
    }
    {
        SCOPED_TRACE("standing below height 0 while the leave-ground timer runs out");
        RunnerWorld world(Config(QuillibarColor::Red, {0.0f, -1.0f + kRestHeight}, false));
        world.AddFloor("RedGround", -5.0f, 5.0f, -1.0f);
        world.Play();
        world.Step(5);
        world.TapSwitch();
        world.Step();
        const int64_t switched = world.StepCount();
        world.Step(10);
        // The fall rule reports once in every step; the step the timer runs out in is no exception.
        const std::set<int64_t> distinct(world.deathSteps.begin(), world.deathSteps.end());
        EXPECT_EQ(distinct.size(), world.deathSteps.size());
        EXPECT_EQ(world.deathSteps.size(), 16u);
        EXPECT_TRUE(distinct.count(switched + 5));
    }
}

TEST(RunnerDeathRulesTest, FallingBelowTheLevelKillsWithTheNormalUp) {
    RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 1.0f}));
    world.Play();
    ASSERT_TRUE(world.StepUntil([&] { return world.Deaths() > 0; }, 200));
    ASSERT_EQ(world.probe->normals.size(), 1u);
    EXPECT_EQ(world.probe->normals[0], platform::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_LT(world.probe->positions[0].y, 0.0f);
    EXPECT_GT(world.probe->positions[0].y, -0.3f) << "reported in the first step below 0";
    EXPECT_TRUE(world.enters.empty());
}

TEST(RunnerDeathRulesTest, StateChangesFreezeTheRunner) {
    RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 0.5f + kRestHeight}));
    world.AddFloor("BlueGround", -5.0f, 60.0f);
    world.Step(5);
    // Not playing yet: the switch does nothing and is not recorded.
    world.TapSwitch();
    world.Step(2);
    EXPECT_EQ(world.Color(), QuillibarColor::Blue);
    EXPECT_FALSE(world.runner.controller->ColorSwitchWasUsed());

    world.Play();
    world.runner.controller->SetPlayerState(StateEnum::Finished);
    EXPECT_FALSE(world.runner.controller->Enabled());
    EXPECT_FALSE(world.runner.movement->Enabled());
    EXPECT_FALSE(world.runner.jump->Enabled());
    EXPECT_FALSE(world.runner.color->Enabled());
    EXPECT_TRUE(world.runner.body->Simulated());
    EXPECT_TRUE(world.runner.character->ActiveSelf());

    world.runner.controller->SetPlayerState(StateEnum::Dead);
    EXPECT_FALSE(world.runner.body->Simulated());
    EXPECT_FALSE(world.runner.character->ActiveSelf());
    const platform::Vector2 frozen = world.Position();
    world.Step(10);
    EXPECT_EQ(world.Position(), frozen);
}

// The gameplay manager answers a death with a checkpoint by teleporting the runner back.
TEST(RunnerDeathRulesTest, TeleportHoldsTheRunnerUntilTheLastRespawnHasWaited) {
    RunnerWorld world(Config(QuillibarColor::Blue, {0.0f, 0.5f + kRestHeight}));
    world.AddFloor("BlueGround", -5.0f, 60.0f);
    PlayerController& controller = *world.runner.controller;
    std::vector<std::pair<QuillibarColor, bool>> colours;
    int teleports = 0;
    auto colourSub =
        world.runner.color->PlayerColorDidChangeEvent.Subscribe([&](QuillibarColor c, bool initial) {
            colours.push_back({c, initial});
        });
    auto teleportSub = controller.PlayerDidTeleportEvent.Subscribe([&] { ++teleports; });
    world.Play();
    world.Step(20);

    controller.TeleportToPosition({2.0f, 3.0f, 0.0f}, QuillibarColor::Red);
    EXPECT_EQ(world.Position(), platform::Vector2(2.0f, 3.0f));
    EXPECT_EQ(teleports, 1);
    EXPECT_FALSE(world.runner.movement->Enabled());
    EXPECT_FLOAT_EQ(world.runner.body->GravityScale(), 0.0f);
    EXPECT_TRUE(colours.empty()) << "the colour comes at the end of the frame";
    world.Step(3);
    EXPECT_EQ(colours, (std::vector<std::pair<QuillibarColor, bool>>{{QuillibarColor::Red, true}}));
    EXPECT_FLOAT_EQ(world.runner.color->TimeSinceLastColorSwitch(), -1.0f);
    EXPECT_TRUE(world.runner.jump->Enabled());

    // Teleported again while waiting: the wait starts over; an area without gravity entered
    // meanwhile does not keep the authored gravity from coming back.
    controller.TeleportToPosition({4.0f, 3.0f, 0.0f});
    controller.ApplyAreaTypeMask(PlayerController::kAreaNoGravity);
    world.Step(7);  // 0.14 s after the second call
    EXPECT_FALSE(world.runner.movement->Enabled());
    EXPECT_EQ(world.Position(), platform::Vector2(4.0f, 3.0f)) << "held in place";
    world.Step(2);
    EXPECT_TRUE(world.runner.movement->Enabled());
    EXPECT_FLOAT_EQ(world.runner.body->GravityScale(), game::RunnerTuning::kGravityScale);
    EXPECT_EQ(teleports, 2);
}

}  // namespace
