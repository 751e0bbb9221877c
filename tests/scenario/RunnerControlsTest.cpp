#include <gtest/gtest.h>

#include "RunnerWorld.h"
#include "game/data/LocalSettings.h"
#include "platform/physics/BoxCollider2D.h"

using game::QuillibarColor;
using platform::KeyCodeEnum;
using runnertest::kRestHeight;
using runnertest::RunnerWorld;

namespace {

game::RunnerConfig RunningRunner(QuillibarColor color) {
    game::RunnerConfig config;
    config.startColor = color;
    config.position = {0.0f, 0.5f + kRestHeight};
    return config;
}

// The desktop's keys reach the runner as fingers on its zones, under either flip setting, and
// fingers on the wrong half do nothing.
TEST(RunnerControlsTest, KeysAndFingersDriveTheRunnerUnderEitherFlip) {
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "not flipped");
        RunnerWorld world(RunningRunner(QuillibarColor::Blue));
        game::LocalSettings::SetFlipControls(flip);
        world.AddFloor("NeutralGround", -5.0f, 200.0f);
        world.Play();
        world.Step(10);

        world.input->Scripted().KeyDown(KeyCodeEnum::Space);
        world.Step();
        ASSERT_EQ(world.jumps.size(), 1u);
        world.input->Scripted().KeyUp(KeyCodeEnum::Space);
        world.input->Scripted().KeyDown(KeyCodeEnum::LeftShift);
        world.Step();
        EXPECT_EQ(world.Color(), QuillibarColor::Red);
        world.input->Scripted().KeyUp(KeyCodeEnum::LeftShift);
        world.Step();
        EXPECT_EQ(world.jumpFinishSteps.size(), 1u);

        // A finger at three quarters of the width is jump only when the controls are not flipped.
        ASSERT_TRUE(world.StepUntil([&] { return world.runner.groundedCheck->IsGrounded(); }, 200));
        world.Step(3);
        world.PressJump();
        world.Step();
        EXPECT_EQ(world.jumps.size(), flip ? 1u : 2u);
        EXPECT_EQ(world.Color(), flip ? QuillibarColor::Blue : QuillibarColor::Red)
            << "flipped, that half switches";
        EXPECT_TRUE(world.runner.controller->ColorSwitchWasUsed());
    }
}

// A gate toggles the colour as it is when the runner passes; it is no use of the switch.
TEST(RunnerControlsTest, GatesToggleTheColour) {
    auto addGate = [](float x) {
        platform::GameObject& gate = platform::GameObject::Create("Gate");
        gate.SetLayer(game::GameLayers::kGates);
        gate.GetTransform().SetPosition({x, 1.5f, 0.0f});
        auto& trigger = gate.AddComponent<platform::BoxCollider2D>();
        trigger.SetSize({0.2f, 3.0f});
        trigger.SetIsTrigger(true);
    };
    for (bool switchBefore : {false, true}) {
        SCOPED_TRACE(switchBefore ? "switched just before the gate" : "no switch");
        RunnerWorld world(RunningRunner(QuillibarColor::Blue));
        world.AddFloor("NeutralGround", -5.0f, 50.0f);
        addGate(5.0f);
        world.Play();
        if (switchBefore) {
            world.TapSwitch();
            world.Step();
        }
        ASSERT_TRUE(world.StepUntil([&] { return world.Position().x > 6.0f; }, 200));
        EXPECT_EQ(world.Color(), switchBefore ? QuillibarColor::Blue : QuillibarColor::Red);
        EXPECT_EQ(world.runner.controller->ColorSwitchWasUsed(), switchBefore);
        EXPECT_TRUE(world.deathSteps.empty());
    }
}

}  // namespace
