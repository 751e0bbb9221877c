// The runner's look on a real runner in a Box2D world: the character's animator parameters, its
// colour and spin, the bursts, the shadow, the trail reset and the death burst.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/CharacterColorSwitchRotation.h"
#include "game/gameplay/GroundHitEffect.h"
#include "game/gameplay/ShadowProjector.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "game/visuals/PlayerLook.h"
#include "game/visuals/VXTrail.h"
#include "platform/anim/Animator.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "scenario/RunnerWorld.h"

using namespace platform;
using namespace game;

namespace {

// Reads the character's animator in the middle of every frame, after the controller set it.
class AnimatorProbe : public Component {
public:
    // One row per frame. The ground contact is stored beside the animator values so a test can
    // check one against the other for the same frame.
    struct Sample {
        bool jump, floorGrounded;
        float skateAngle;
        Vector2 normal;
        bool grounded;
    };
    // Both pointers are set by the fixture before the first frame runs; Update uses them without a
    // null check.
    Animator* animator = nullptr;
    GroundedCheck* ground = nullptr;
    std::vector<Sample> samples;
    void Update() override {
        samples.push_back({animator->GetBool(CharacterAnimsController::kJump),
                           animator->GetBool(CharacterAnimsController::kFloorGrounded),
                           animator->GetFloat(CharacterAnimsController::kSkateAngle), ground->GroundNormal(),
                           ground->IsGrounded()});
    }
};

// Searches the live particle systems by the name of their object and returns the first match, or
// null when none has that name. The tests use the result directly, so a renamed effect object
// breaks them here.
ParticleSystem* System(const char* name) {
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>())
        if (system->GetGameObject().Name() == name) return system;
    return nullptr;
}

class PlayerLookTest : public ::testing::Test {
protected:
    // The order matters: the look is built on the runner that the world has already made, and the
    // probe needs the finished look to find the character's Animator.
    PlayerLookTest() {
        RenderModule::Install(world.app);
        look = BuildPlayerLook(*world.runner.object);
        probe = &GameObject::Create("Probe").AddComponent<AnimatorProbe>();
        probe->animator = look.character->GetComponent<Animator>();
        probe->ground = world.runner.groundedCheck;
    }

    // Declared first, so it is constructed before the look and the probe and destroyed after them.
    runnertest::RunnerWorld world;
    PlayerLookParts look;
    AnimatorProbe* probe = nullptr;
};

TEST_F(PlayerLookTest, JumpIsTrueInTheFrameOfTheJumpOnly) {
    world.AddFloor("NeutralGround", -5.0f, 200.0f);
    world.Play();
    // Time to settle on the floor, so that the press is a ground jump.
    world.Step(30);
    world.PressJump();
    world.Step(3);
    world.ReleaseJump();
    world.Step(60);
    // With exactly one jump known, the number of frames showing the flag can be compared with 1,
    // although the press was held for three.
    ASSERT_EQ(world.jumps.size(), 1u);
    int jumpFrames = 0;
    for (const auto& s : probe->samples) jumpFrames += s.jump;
    EXPECT_EQ(jumpFrames, 1);
    EXPECT_FALSE(probe->animator->GetBool(CharacterAnimsController::kJump)) << "cleared after the frame";
}

// The box is turned by 50 degrees, so its long face has a normal about 50 degrees from straight
// up, while the flat floor before it gives about 0.
TEST_F(PlayerLookTest, ASteepSlopeIsNoFloorAndKeepsTheBoardAngle) {
    world.AddFloor("NeutralGround", -5.0f, 6.0f);
    GameObject& slope = world.AddGround("NeutralGround", {8.0f, 0.8f}, {4.0f, 0.6f});
    slope.GetTransform().SetEulerAngles({0.0f, 0.0f, 50.0f});
    world.Play();
    world.Step(120);
    int steep = 0;
    // Starts at 1 because each sample is compared with the one before it.
    for (std::size_t i = 1; i < probe->samples.size(); ++i) {
        const auto& s = probe->samples[i];
        // In the air, or with a zero normal, there is no slope angle to measure.
        if (!s.grounded || s.normal.SqrMagnitude() == 0.0f) continue;
        const float angle = Vector2::Angle(s.normal, {0.0f, 1.0f});
        if (angle < 46.0f || angle > 120.0f) continue;
        ++steep;
        EXPECT_FALSE(s.floorGrounded) << "frame " << i << " at " << angle << " degrees";
        // Exact equality is intended: on the slope the angle must be held at its last value, not
        // worked out again to something close.
        EXPECT_EQ(s.skateAngle, probe->samples[i - 1].skateAngle) << "frame " << i;
    }
    // Without this the loop could skip each sample and the test would pass having checked nothing.
    EXPECT_GT(steep, 0) << "the runner never touched the slope";
}

TEST_F(PlayerLookTest, LandingSmokeGrowsWithTheHitAndDebrisCountsFollowTheStrength) {
    // Hit strength to smoke puffs, and to debris pieces.
    const struct {
        // Smoke stays between 2 and 6 puffs, while debris starts at 0 and is still growing at the
        // hardest hit listed.
        float hit;
        int smoke, debris;
    } cases[] = {{0.0f, 2, 0}, {1.5f, 2, 0}, {2.0f, 2, 1}, {2.75f, 3, 2},
                 {3.5f, 6, 4}, {6.0f, 6, 9}, {7.0f, 6, 11}};
    for (const auto& c : cases) {
        EXPECT_EQ(GroundHitEffect::SmokeCount(c.hit), c.smoke) << c.hit;
        EXPECT_EQ(GroundHitDebrisManager::PieceCount(c.hit), c.debris) << c.hit;
    }

    // A real landing from a height: smoke and debris of the runner's colour appear.
    world.AddFloor("NeutralGround", -5.0f, 200.0f);
    world.runner.body->SetPosition({0.0f, 4.0f});
    world.Play();
    // Stops in the frame of the first contact, so the counts below are read while the burst is
    // fresh.
    ASSERT_TRUE(world.StepUntil([&] { return !world.enters.empty(); }));
    // The strength is the falling speed just before contact, capped at 6: landing at 8 counts as
    // 6, which the table above gives 6 puffs and 9 pieces.
    const float hit = std::min(std::fabs(world.enters[0].velocityBefore.y), 6.0f);
    EXPECT_EQ(System("LandingSmoke")->ParticleCount(), GroundHitEffect::SmokeCount(hit));
    EXPECT_EQ(look.debris->ActivePieces(), static_cast<std::size_t>(GroundHitDebrisManager::PieceCount(hit)));
    EXPECT_EQ(look.debris->PooledPieces(), 2u * GroundHitDebrisManager::kPrewarmPerColor);
}

TEST_F(PlayerLookTest, AColourSetDirectlySpinsTheCharacterWithoutABurst) {
    world.AddFloor("NeutralGround", -5.0f, 200.0f);
    world.Play();
    world.Step(5);
    auto* spin = look.character->GetComponent<CharacterColorSwitchRotation>();
    ParticleSystem* burst = System("ColorSwitchBurst");
    const float before = spin->TargetRotationY();
    // Picks the colour the runner does not have, so that the call is a real change.
    world.runner.controller->SwitchColorToColor(world.Color() == QuillibarColor::Red ? QuillibarColor::Blue
                                                                                     : QuillibarColor::Red);
    world.Step(1);
    EXPECT_NE(spin->TargetRotationY(), before);
    EXPECT_EQ(burst->ParticleCount(), 0);

    // A switch made by the player's own input, unlike the direct call above, does emit the burst.
    world.TapSwitch();
    world.Step(2);
    EXPECT_LT(spin->TargetRotationY(), 180.0f) << "each switch turns the other way";
    EXPECT_EQ(burst->ParticleCount(), 1);
    world.Step(40);
    // Half a second of smoothing turns it most of the way round.
    EXPECT_LT(std::fabs(look.character->GetTransform().LocalEulerAngles().y - spin->TargetRotationY()),
              20.0f);
}

TEST_F(PlayerLookTest, TheShadowReachesTheGroundBelowAndHidesWithTheCharacter) {
    world.AddFloor("NeutralGround", -5.0f, 200.0f, 0.5f);
    world.Play();
    world.Step(10);
    const float y = world.runner.object->GetTransform().Position().y;
    // The reach is the distance down to the floor's top at 0.5 plus a margin of 0.62: a runner at
    // 1.2 gives 1.32.
    EXPECT_NEAR(look.shadow->FarClipPlane(), y - 0.5f + 0.62f, 0.02f);

    // Far above everything: measured down to height 0.
    world.runner.body->SetPosition({10.0f, 9.0f});
    world.Step(1);
    // Read after the step, because the runner has already begun to fall from 9. The floor at 0.5
    // no longer counts: a height of 9 gives 9.62, not 9.12.
    const float high = world.runner.object->GetTransform().Position().y;
    EXPECT_NEAR(look.shadow->FarClipPlane(), high + 0.62f, 0.02f);

    // Below height 0 (falling out) the reach stays positive; a dead runner casts no shadow.
    world.runner.body->SetPosition({10.0f, -3.0f});
    world.Step(1);
    // The formula used higher up would give a negative reach here, about -3 + 0.62 = -2.38.
    EXPECT_GT(look.shadow->FarClipPlane(), 0.0f);
    EXPECT_FALSE(look.shadow->GetTransform().Find("Shadow")->GetGameObject().ActiveSelf());
}

TEST_F(PlayerLookTest, ATeleportClearsTheTrailAtTheEndOfTheFrame) {
    world.AddFloor("NeutralGround", -5.0f, 200.0f);
    world.Play();
    world.Step(60);
    // Counts the indices that are not 0. An emptied ribbon has only zeros, or no indices at all,
    // and gives 0; the exact number otherwise has no meaning.
    const auto drawn = [&] {
        int n = 0;
        for (int index : look.trail->TrailMesh()->Triangles()) n += index != 0;
        return n;
    };
    ASSERT_GT(drawn(), 0) << "a running runner draws its ribbon";
    world.runner.controller->TeleportToPosition({2.0f, 1.0f, 0.0f});
    world.Step(2);  // reset at the end of the first frame, uploaded in the next
    EXPECT_EQ(drawn(), 0) << "the uploaded ribbon is empty, not frozen where the runner was";
}

TEST_F(PlayerLookTest, ADeathBurstsIntoSmokeAndDebrisAndFeetLandOnlyOnTheGround) {
    // Declared before the subscription whose callback refers to it, so it outlives that callback.
    int steps = 0;
    EventSubscription feet = look.animEvents->CharacterFootDidTouchGroundEvent.Subscribe([&] { ++steps; });
    // The floor ends at 10, so the runner soon runs off it.
    world.AddFloor("NeutralGround", -5.0f, 10.0f);
    world.Play();
    world.Step(50);
    EXPECT_GT(steps, 2) << "a second of running lands a few steps";

    // Off the end and into the air: no steps until the death below (one frame for the
    // character to notice).
    ASSERT_TRUE(world.StepUntil([&] { return !world.runner.groundedCheck->IsGrounded(); }, 300));
    world.Step(1);
    const int running = steps;
    world.Step(5);
    EXPECT_EQ(steps, running);
    // Placed relative to where the runner is now, slightly ahead and below, so that it falls onto
    // the piece wherever it left the floor.
    world.AddGround("Deadly", {world.Position().x + 0.3f, world.Position().y - 0.6f}, {3.0f, 0.3f});
    ASSERT_TRUE(world.StepUntil([&] { return world.Deaths() > 0; }, 100));
    // A lower bound, as pieces from an earlier landing may still be active; the table above gives
    // 11 for a strength of 7.
    EXPECT_GE(look.debris->ActivePieces(),
              static_cast<std::size_t>(GroundHitDebrisManager::PieceCount(7.0f)));
    EXPECT_EQ(System("DeathSmoke")->ParticleCount(), 5);
    EXPECT_EQ(System("DeathDisplacement")->ParticleCount(), 5);
}

}  // namespace
