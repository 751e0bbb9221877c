#include <gtest/gtest.h>

#include "game/gameplay/PlayerMovement.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using game::PlayerMovement;
using platform::Vector2;

namespace {

// A body floating without gravity or contacts, so only the movement changes its speed.
class PlayerMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::PhysicsWorld::Install(_app);
        platform::AwakeBatch batch;
        platform::GameObject& object = platform::GameObject::Create("Runner");
        _body = &object.AddComponent<platform::Rigidbody2D>();
        _body->SetGravityScale(0.0f);
        object.AddComponent<platform::CircleCollider2D>();
        _movement = &object.AddComponent<PlayerMovement>();
        _movement->SetForce(40.0f);
        _movement->SetStartVelocity({2.0f, 1.0f});
    }
    float Vx() const { return _body->Velocity().x; }

    platform::Application _app{{.echoLog = false}};
    platform::HeadlessRunner _frames{_app};
    platform::Rigidbody2D* _body = nullptr;
    PlayerMovement* _movement = nullptr;
};

TEST_F(PlayerMovementTest, StartsWithItsVelocityAndSettlesAtTheTopSpeed) {
    // The start velocity is set before the first frame, whose physics step then pushes and damps.
    _frames.Step();
    EXPECT_NEAR(Vx(), (2.0f + 40.0f * 0.02f) * 0.9f, 1e-5f);
    EXPECT_NEAR(_body->Velocity().y, 1.0f, 1e-5f);
    _frames.Step(200);
    EXPECT_NEAR(Vx(), 0.18f * 40.0f, 1e-3f);
    EXPECT_NEAR(_body->Velocity().y, 1.0f, 1e-5f) << "only the horizontal speed is damped";

    _movement->SetUseSkateFriction(true);
    _frames.Step(2000);
    EXPECT_NEAR(Vx(), 1.98f * 40.0f, 0.01f);
}

TEST_F(PlayerMovementTest, BoostsAndAreaFlags) {
    _frames.Step(200);
    const float top = Vx();

    // A boost raises the speed in the next step, before the friction, then fades.
    _movement->BoostVelocity({1.7f, 0.0f});
    _frames.Step();
    EXPECT_NEAR(Vx(), (top + 40.0f * 0.02f + 1.7f) * 0.9f, 1e-4f);
    EXPECT_EQ(_movement->PendingVelocityBoost(), Vector2::Zero());
    _frames.Step(200);
    EXPECT_NEAR(Vx(), top, 1e-3f);

    // Without friction the speed grows by force × dt every step.
    _movement->SetDisableFriction(true);
    float before = Vx();
    _frames.Step(10);
    EXPECT_NEAR(Vx(), before + 10 * 40.0f * 0.02f, 1e-3f);

    // Without acceleration it only decays, and a boost collected meanwhile is lost.
    _movement->SetDisableFriction(false);
    _movement->SetDisableAcceleration(true);
    before = Vx();
    _movement->BoostVelocity({4.0f, 2.0f});
    _frames.Step();
    EXPECT_NEAR(Vx(), before * 0.9f, 1e-4f);
    EXPECT_NEAR(_body->Velocity().y, 1.0f, 1e-5f);
    _movement->SetDisableAcceleration(false);

    // A boost written while the movement is disabled waits for it.
    _movement->SetEnabled(false);
    _movement->BoostVelocity({1.0f, 0.0f});
    before = Vx();
    _frames.Step(3);
    EXPECT_NEAR(Vx(), before, 1e-5f);
    _movement->SetEnabled(true);
    _frames.Step();
    EXPECT_NEAR(Vx(), (before + 0.8f + 1.0f) * 0.9f, 1e-4f);
}

}  // namespace
