/*
 * Checks the camera rig that follows the runner: its view for each screen shape, the point it aims
 * at, the spring that pulls it there, its tilt and its shake. A test calls Open for a new
 * application, makes a runner if it needs one, builds the rig around that body and steps frames.
 * Expected values are worked out from the runner's position plus the rig offset, less a lag that
 * depends on speed. The follow code sets its target point in the fixed update, before the body
 * moves, so some tests take the last move back before comparing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GameLayers.h"
#include "game/visuals/GameCameraAngle.h"
#include "game/visuals/GameCameraFollow.h"
#include "game/visuals/GameCameraRig.h"
#include "game/visuals/GameCameraYAngle.h"
#include "game/visuals/HorizontalCameraFov.h"
#include "game/visuals/Screenshake.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"

using namespace platform;
using namespace game;

namespace {

// A runner stand-in: a kinematic body moving at a set velocity, with the area detector the
// camera reads.
struct Runner {
    // These point into the current application and are valid only until the next call to Open.
    GameObject* object;
    Rigidbody2D* body;
    AreaDetector* detector;
};

Runner MakeRunner(Vector2 position, Vector2 velocity) {
    GameObject& object = GameObject::Create("Player");
    object.SetLayer(GameLayers::kPlayer);
    object.GetTransform().SetPosition({position.x, position.y, 0.0f});
    auto& body = object.AddComponent<Rigidbody2D>();
    body.SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
    // The body is given the same position as the transform, so that the two agree before the first
    // step.
    body.SetPosition(position);
    body.SetVelocity(velocity);
    auto& detector = object.AddComponent<AreaDetector>();
    // A mask has one bit for each layer; this one picks the layer that MakeArea puts its areas on.
    detector.SetAreaAffectorLayerMask(1 << GameLayers::kAreas);
    return {&object, &body, &detector};
}

void MakeArea(Vector2 centre, Vector2 size) {
    GameObject& area = GameObject::Create("Area");
    area.SetLayer(GameLayers::kAreas);
    area.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
    auto& collider = area.AddComponent<BoxCollider2D>();
    collider.SetSize(size);
    // A trigger reports the overlap without getting in the runner's way.
    collider.SetIsTrigger(true);
    area.AddComponent<AreaAffector>().SetAreaTypeMask(AreaAffector::Mask(AreaAffector::AreaTypeEnum::NoFriction));
}

class GameCameraTest : public ::testing::Test {
protected:
    // Starts over with an empty application. The runner goes first because it works on the
    // application, and the old application is gone before the new one is made, so two never exist
    // together. Objects and rigs from before the call must not be used after it.
    void Open(int width = 1920, int height = 1080, uint32_t seed = 0) {
        runner.reset();
        app.reset();
        app = std::make_unique<Application>(
            ApplicationConfig{.seed = seed, .screenWidth = width, .screenHeight = height, .echoLog = false});
        PhysicsWorld::Install(*app);
        RenderModule::Install(*app);
        runner = std::make_unique<HeadlessRunner>(*app);
    }

    // The target may be null, for tests that need only the view or the shake. The x and y of the
    // offset are the 2 and 1 that the expected target points add.
    GameCameraRigParts Rig(Rigidbody2D* target) {
        GameObject& parent = GameObject::Create("Rig");
        GameCameraRigConfig config;
        config.offset = {2.0f, 1.0f, -10.0f};
        return BuildGameCameraRig(parent, target, config);
    }

    // Declared before the runner, so that it is destroyed after it.
    std::unique_ptr<Application> app;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(GameCameraTest, FieldOfViewAndYawFollowTheScreenShape) {
    struct Case {
        int width, height;
        float vertical, horizontal, yaw;
    };
    // The vertical angle is 2 * atan(tan(horizontal / 2) / aspect). For 16:9 that is tan(57.5) =
    // 1.570, divided by 1.778 = 0.883, giving 82.9. For 2:1 it would give 76.3, so the angle is
    // held at 80 and the width grows to 118.4. The yaw there is 29 less half of the extra 3.4
    // degrees, or 27.3.
    const Case cases[] = {
        {1920, 1080, 82.9f, 115.0f, 29.0f},  // 16:9: exactly the wanted width
        {4, 3, 99.3f, 115.0f, 29.0f},
        {2000, 1000, 80.0f, 118.4f, 27.3f},  // 2:1: held at the minimum height, wider view, less yaw
        {2170, 1000, 80.0f, 122.5f, 26.0f},  // the yaw has reached its minimum
        {2400, 1000, 80.0f, 127.2f, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        GameCameraRigParts rig = Rig(nullptr);
        runner->Step(1);
        EXPECT_NEAR(rig.camera->FieldOfView(), c.vertical, 0.1f);
        EXPECT_NEAR(rig.fov->CurrentHorizontalFov(), c.horizontal, 0.15f);
        EXPECT_NEAR(rig.yAngle->GetTransform().LocalEulerAngles().y, c.yaw, 0.1f);
    }
}

TEST_F(GameCameraTest, ResizedScreenRefreshesFieldOfViewAndYaw) {
    Open(1920, 1080);
    GameCameraRigParts rig = Rig(nullptr);
    runner->Step(1);
    // Changed after the rig has started, so the new values can come only from a refresh. They are
    // the ones the 2:1 row above expects.
    Screen::SetSize(2000, 1000);
    runner->Step(1);
    EXPECT_NEAR(rig.camera->FieldOfView(), 80.0f, 0.1f);
    EXPECT_NEAR(rig.yAngle->GetTransform().LocalEulerAngles().y, 27.3f, 0.1f);
}

TEST_F(GameCameraTest, TargetPointLagsBehindASlowRunner) {
    struct Case {
        float speed;
        float lag;
    };
    // The lag falls evenly from 0.5 at rest to 0 at speed 5: at 2.5 it is 0.25, so the target
    // point is 1.75 ahead of the runner. Faster running does not push it further ahead, and
    // outside an area moving backwards adds nothing to the 0.5.
    for (const Case c : {Case{0.0f, 0.5f}, Case{2.5f, 0.25f}, Case{5.0f, 0.0f}, Case{9.0f, 0.0f}, Case{-3.0f, 0.5f}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        Open();
        Runner r = MakeRunner({0.0f, 3.0f}, {c.speed, 0.0f});
        GameCameraRigParts rig = Rig(r.body);
        runner->Step(10);
        // The target point is taken in the step's fixed update, before the step moves the runner.
        const Vector2 p = r.body->Position() - Vector2{c.speed, 0.0f} * Time::FixedDeltaTime();
        EXPECT_NEAR(rig.follow->TargetPosition().x, p.x + 2.0f - c.lag, 1e-3f);
        EXPECT_NEAR(rig.follow->TargetPosition().y, p.y + 1.0f, 1e-3f);
    }
}

TEST_F(GameCameraTest, StillRunnerIsReachedAtTheTargetPointWithTheRigDepth) {
    Open();
    Runner r = MakeRunner({4.0f, 2.0f}, {0.0f, 0.0f});
    GameCameraRigParts rig = Rig(r.body);
    runner->Step(1);
    // The start jumps to the unlagged point; the spring then settles on the lagged one.
    runner->Step(300);
    const Vector3 p = rig.root->GetTransform().LocalPosition();
    EXPECT_NEAR(p.x, 4.0f + 2.0f - 0.5f, 0.01f);
    EXPECT_NEAR(p.y, 3.0f, 0.01f);
    // Exact, because following moves the rig in x and y only and its depth stays at the offset's.
    EXPECT_FLOAT_EQ(p.z, -10.0f);
}

TEST_F(GameCameraTest, BackwardMotionPullsHarderOnlyInsideAnArea) {
    for (bool insideArea : {false, true}) {
        SCOPED_TRACE(insideArea ? "inside an area" : "outside areas");
        Open();
        // Wide enough that the runner, moving 0.1 units a step, stays well inside for the whole
        // test.
        if (insideArea) MakeArea({0.0f, 0.0f}, {200.0f, 20.0f});
        Runner r = MakeRunner({0.0f, 1.0f}, {-5.0f, 0.0f});
        GameCameraRigParts rig = Rig(r.body);
        runner->Step(3);  // the detector has seen the area
        // Makes sure the setup is right before the pull is measured; otherwise a missed area would
        // look like a wrong spring.
        ASSERT_EQ(r.detector->AreaTypeMask() != 0, insideArea);
        // Moving backwards inside an area holds the target point one unit further back than
        // outside.
        const float expectedBack = insideArea ? 1.5f : 0.5f;
        const float x = r.body->Position().x + 5.0f * Time::FixedDeltaTime();  // before the last step's move
        EXPECT_NEAR(rig.follow->TargetPosition().x, x + 2.0f - expectedBack, 1e-3f);

        // One step of the spring from rest at a known distance: the pull doubles inside.
        Rigidbody2D* body = rig.root->GetComponent<Rigidbody2D>();
        r.body->SetVelocity({-5.0f, 0.0f});
        body->SetVelocity({0.0f, 0.0f});
        // Read before the step, because the spring works from where the rig stood; the target
        // point is read after it, because the step sets it.
        const float before = body->Position().x;
        runner->Step(1);
        const float distance = rig.follow->TargetPosition().x - before;
        const float elasticity = 100.0f * (insideArea ? 2.0f : 1.0f);
        // For a distance of 1 the speed is 0.7 * 0.02 * 100 = 1.4 outside and 2.8 inside. The
        // tolerance of 0.3 is far smaller than that gap, so a pull that fails to double is caught.
        EXPECT_NEAR(body->Velocity().x, 0.7f * 0.02f * elasticity * distance, std::fabs(distance) * 0.3f);
    }
}

// Whether the runner falls out of the level or the rig starts below the floor height with its
// target, the rig never shows below it.
TEST_F(GameCameraTest, NeverAimsNorSitsBelowTheFloorHeight) {
    struct Case {
        const char* what;
        Vector2 start, velocity;
    };
    const Case cases[] = {
        {"falling out of the level", {0.0f, 0.0f}, {0.0f, -20.0f}},
        {"starting below the floor", {0.0f, -3.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Runner r = MakeRunner(c.start, c.velocity);
        GameCameraRigParts rig = Rig(r.body);
        float lowest = 100.0f;
        for (int i = 0; i < 100; ++i) {
            runner->Step(1);
            // Taken every frame and not just at the end, so that a short dip, such as one at the
            // start, is caught as well.
            lowest = std::min(lowest, rig.root->GetTransform().LocalPosition().y);
        }
        EXPECT_FLOAT_EQ(rig.follow->TargetPosition().y, GameCameraFollow::kFloorHeight);
        EXPECT_GE(lowest, GameCameraFollow::kFloorHeight);
    }
}

TEST_F(GameCameraTest, WithoutTargetTheRigEasesToTheLastTargetPoint) {
    Open();
    Runner r = MakeRunner({0.0f, 2.0f}, {7.0f, 0.0f});
    GameCameraRigParts rig = Rig(r.body);
    runner->Step(50);
    rig.follow->SetTargetRigidBody2D(nullptr);
    // The last target point is kept when the target is taken away, and must be exactly the same
    // after the rig has had 12 s to ease there.
    const Vector2 last = rig.follow->TargetPosition();
    runner->Step(600);
    EXPECT_EQ(rig.follow->TargetPosition(), last);
    EXPECT_NEAR(rig.root->GetTransform().LocalPosition().x, last.x, 0.01f);
    EXPECT_NEAR(rig.root->GetTransform().LocalPosition().y, last.y, 0.01f);
}

TEST_F(GameCameraTest, TiltEasesTowardsTheRunnerWithinItsLimits) {
    Open();
    Runner r = MakeRunner({0.0f, 1.0f}, {0.0f, 0.0f});
    GameCameraRigParts rig = Rig(r.body);
    runner->Step(1);
    const float start = rig.angle->Angle();
    runner->Step(1);
    // The runner sits below the rig: the tilt moves down a little each frame (0.4 per second).
    EXPECT_LT(rig.angle->Angle(), start);
    EXPECT_GT(rig.angle->Angle(), start - 0.1f);

    r.body->SetPosition({0.0f, -200.0f});  // far below: held at the limit
    // 60 s of frames, as the tilt eases slowly; the result shows the limit and not a point on the
    // way.
    runner->Step(3000);
    EXPECT_NEAR(rig.angle->Angle(), -15.0f, 0.05f);
    // The sign turns round here: a tilt of -15 is a positive rotation about x, which looks down.
    EXPECT_NEAR(rig.angle->GetTransform().LocalEulerAngles().x, 15.0f, 0.05f);
}

TEST_F(GameCameraTest, ShakeDecaysReplacesARunningShakeAndStopsAtZero) {
    Open();
    GameCameraRigParts rig = Rig(nullptr);
    Screenshake& shake = *rig.screenshake;
    runner->Step(1);
    EXPECT_FALSE(shake.Enabled());  // off until asked

    // 0.2 s is ten frames. Three have passed when the next shake replaces this one, so this one
    // would have ended seven frames later.
    shake.Shake(0.2f, {0.08f, 0.08f}, 75.0f);
    runner->Step(3);
    EXPECT_TRUE(shake.Enabled());
    const Vector3 shaken = shake.GetTransform().LocalPosition();
    EXPECT_GT(std::fabs(shaken.x) + std::fabs(shaken.y), 0.0f);
    EXPECT_LE(std::fabs(shaken.x), 0.08f);

    shake.Shake(0.2f, 0.05f, 75.0f);  // replaces it: runs 0.2 s from now
    // Eight frames are 0.16 s of the second shake, which is still running; three more make 0.22 s
    // and end it.
    runner->Step(8);                  // past the end of the first shake
    EXPECT_TRUE(shake.Enabled());
    runner->Step(3);
    EXPECT_FALSE(shake.Enabled());
    EXPECT_EQ(shake.GetTransform().LocalPosition(), Vector3::Zero());
}

// A shake on real time runs and ends while the game is stopped; one on game time waits.
TEST_F(GameCameraTest, AShakeOnRealTimeRunsAtTimeScaleZero) {
    for (const bool unscaled : {true, false}) {
        SCOPED_TRACE(unscaled ? "real time" : "game time");
        Open();
        GameCameraRigParts rig = Rig(nullptr);
        Screenshake& shake = *rig.screenshake;
        shake.SetUnscaledTime(unscaled);
        // Lets the rig start while time still runs, so that the stopped clock affects only the
        // shake.
        runner->Step(1);
        Time::SetTimeScale(0.0f);
        shake.Shake(0.2f, 0.05f, 75.0f);
        runner->Step(2);
        const Vector3 first = shake.GetTransform().LocalPosition();
        runner->Step(1);
        // One check covers both cases: the position must change on real time and must stay the
        // same on game time.
        EXPECT_EQ(shake.GetTransform().LocalPosition() != first, unscaled) << "the shake moves";
        runner->Step(10);  // 0.26 s of real time in all
        EXPECT_EQ(shake.Enabled(), !unscaled) << "the shake has ended";
    }
}

// The shake draws from the cosmetic random stream: shaking between two gameplay draws changes
// nothing in the gameplay sequence.
TEST_F(GameCameraTest, ShakingLeavesTheGameplayRandomSequenceAlone) {
    // Both runs open with the same seed. The first draw shows that they start alike, and a draw
    // taken by a shake from the gameplay stream would shift the two that follow.
    auto gameplayDraws = [this](bool shake) {
        Open(1920, 1080, 1234);
        GameCameraRigParts rig = Rig(nullptr);
        std::vector<float> draws;
        draws.push_back(Random::Value());
        // The run without shakes skips the six frames too, so equal results also show that
        // stepping the rig takes no gameplay draws.
        if (shake) {
            for (int i = 0; i < 3; ++i) {
                rig.screenshake->Shake(0.2f, 0.05f, 75.0f);
                runner->Step(2);
            }
        }
        draws.push_back(Random::Value());
        draws.push_back(Random::Range(0, 1000));
        return draws;
    };
    EXPECT_EQ(gameplayDraws(true), gameplayDraws(false));
}

}  // namespace
