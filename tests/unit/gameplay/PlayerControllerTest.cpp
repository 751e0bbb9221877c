#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/RunnerSetup.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/Rigidbody2D.h"

using game::PlayerController;
using game::QuillibarColor;
using platform::GameObject;

namespace {

// The controller's rules fed with contacts directly, on a runner floating without gravity, so
// that each step's timer can be followed exactly.
class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _controls = &GameObject::Create("Controls").AddComponent<game::GameControlsManager>();
        game::RunnerConfig config;
        config.position = {0.0f, 5.0f};
        config.force = 0.0f;
        config.startVelocity = {0.0f, 0.0f};
        _runner = game::RunnerSetup::Build(config);
        _runner.body->SetGravityScale(0.0f);
        _deaths = _runner.controller->PlayerDidHitDeadlyElementEvent.Subscribe(
            [this](PlayerController&) { ++_deathCount; });
        _frames.Step();
        _runner.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    }
    GameObject& Ground(const char* tag) {
        GameObject& object = GameObject::Create(tag);
        object.SetTag(tag);
        return object;
    }
    void Touch(GameObject& ground, platform::Vector2 normal = {0, 1}) {
        _runner.groundedCheck->HandleContactBegin(ground, {0, 5}, normal);
    }
    void Leave(GameObject& ground) { _runner.groundedCheck->HandleContactEnd(ground); }
    /// Steps `n` physics steps and returns the deaths reported in them.
    int Steps(int n) {
        const int before = _deathCount;
        _frames.Step(n);
        return _deathCount - before;
    }

    platform::Application _app{{.echoLog = false}};
    platform::HeadlessRunner _frames{_app};
    game::GameControlsManager* _controls = nullptr;
    game::RunnerParts _runner;
    platform::EventSubscription _deaths;
    int _deathCount = 0;
};

TEST_F(PlayerControllerTest, ASecondWrongColourTouchDoesNotExtendTheTimerButChangesItsColour) {
    GameObject& red = Ground("RedGround");
    GameObject& red2 = Ground("RedGround");
    Touch(red);  // blue runner on red: 0.09 s, death in the fifth step
    EXPECT_EQ(_runner.controller->MustHaveThisColor(), QuillibarColor::Red);
    EXPECT_EQ(Steps(2), 0);
    Touch(red2);
    EXPECT_NEAR(_runner.controller->MustHaveThisColorTimer(), 0.05f, 1e-6f);
    EXPECT_EQ(Steps(2), 0);
    EXPECT_EQ(Steps(1), 1);
    EXPECT_EQ(Steps(20), 0) << "the timer only counts the step it crosses 0 in";

    // A later wrong touch, once the timer is spent, starts it afresh.
    Leave(red);
    Leave(red2);
    Touch(red);
    EXPECT_FLOAT_EQ(_runner.controller->MustHaveThisColorTimer(), 0.09f);
    // The colour it checks is the last one touched: a runner that took red in time, then touched
    // blue while the same timer ran, must be blue when it runs out.
    EXPECT_EQ(Steps(1), 0);
    _runner.color->SwitchColor();
    GameObject& blue = Ground("BlueGround");
    Leave(red);
    Touch(blue);
    EXPECT_EQ(_runner.controller->MustHaveThisColor(), QuillibarColor::Blue);
    EXPECT_EQ(Steps(4), 1);
}

TEST_F(PlayerControllerTest, LeavingOrTouchingMatchingGroundCancelsTheLeaveGroundTimer) {
    GameObject& blue = Ground("BlueGround");
    Touch(blue);
    _runner.color->SwitchColor();  // now red on blue
    EXPECT_FLOAT_EQ(_runner.controller->MustBeNotGroundedTimer(), 0.1f);
    EXPECT_EQ(Steps(2), 0);
    Leave(blue);
    EXPECT_FLOAT_EQ(_runner.controller->MustBeNotGroundedTimer(), 0.0f);
    EXPECT_EQ(Steps(10), 0);

    // Back on blue and switched again; a neutral touch matches red and cancels the timer. (Two
    // different tags at once are a death of their own, reported once.)
    _runner.color->SwitchColor();
    Touch(blue);
    _runner.color->SwitchColor();
    EXPECT_FLOAT_EQ(_runner.controller->MustBeNotGroundedTimer(), 0.1f);
    Touch(Ground("NeutralGround"));
    EXPECT_EQ(_deathCount, 1);
    EXPECT_FLOAT_EQ(_runner.controller->MustBeNotGroundedTimer(), 0.0f);
    EXPECT_EQ(Steps(10), 0);
}

TEST_F(PlayerControllerTest, NothingIsJudgedUnlessPlaying) {
    _runner.controller->SetPlayerState(PlayerController::PlayerStateEnum::Undefined);
    Touch(Ground("Deadly"));
    Touch(Ground("RedGround"));
    EXPECT_EQ(Steps(10), 0);
    EXPECT_EQ(_runner.controller->MustHaveThisColor(), QuillibarColor::Undefined);
    _controls->SwitchButtonWasPressedEvent.Invoke();
    EXPECT_EQ(_runner.color->CurrentColor(), QuillibarColor::Blue);
    EXPECT_FALSE(_runner.controller->ColorSwitchWasUsed());

    _runner.controller->SetPlayerState(PlayerController::PlayerStateEnum::Playing);
    _controls->SwitchButtonWasPressedEvent.Invoke();
    EXPECT_EQ(_runner.color->CurrentColor(), QuillibarColor::Red);
    EXPECT_TRUE(_runner.controller->ColorSwitchWasUsed());
}

TEST_F(PlayerControllerTest, AreaBitsDriveMovementAndGravity) {
    PlayerController& controller = *_runner.controller;
    // The authored gravity scale is the one the body had when the controller woke (the fixture
    // set it to 0 afterwards).
    struct Case {
        int mask;
        bool noAcceleration, noFriction;
        float gravityScale;
    };
    const float authored = game::RunnerTuning::kGravityScale;
    for (const Case c :
         {Case{1, true, false, authored}, Case{2, false, true, authored}, Case{4, false, false, 0.0f},
          Case{7, true, true, 0.0f}, Case{0, false, false, authored}}) {
        SCOPED_TRACE(c.mask);
        controller.ApplyAreaTypeMask(c.mask);
        EXPECT_EQ(_runner.movement->DisableAcceleration(), c.noAcceleration);
        EXPECT_EQ(_runner.movement->DisableFriction(), c.noFriction);
        EXPECT_FLOAT_EQ(_runner.body->GravityScale(), c.gravityScale);
    }

    int boosts = 0;
    auto sub = controller.PlayerDidPerformLateColorSwitchBoostEvent.Subscribe([&] { ++boosts; });
    controller.OnLateColorSwitchBoost();
    EXPECT_EQ(boosts, 1);
}

TEST_F(PlayerControllerTest, StartPositionAndDirectColour) {
    int teleports = 0;
    auto sub = _runner.controller->PlayerDidTeleportEvent.Subscribe([&] { ++teleports; });
    _runner.controller->MoveToStartPos({3.0f, 4.0f, 9.0f});
    EXPECT_EQ(_runner.body->Position(), platform::Vector2(3.0f, 4.0f));
    EXPECT_EQ(teleports, 0);
    _runner.controller->SwitchColorToColor(QuillibarColor::Red);
    EXPECT_EQ(_runner.color->CurrentColor(), QuillibarColor::Red);
    EXPECT_FLOAT_EQ(_runner.color->TimeSinceLastColorSwitch(), -1.0f);
    EXPECT_FALSE(_runner.controller->ColorSwitchWasUsed());
}

}  // namespace
