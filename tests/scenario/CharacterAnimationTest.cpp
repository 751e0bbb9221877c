// The runner's character on its animator: the poses keep its feet on the floor or the board, and
// its states follow a real runner through runs, jumps, double jumps, landings and the board, with
// footsteps only where a foot lands on the ground.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/CharacterAnimEvents.h"
#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerMeshController.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/visuals/CharacterRig.h"
#include "game/visuals/PlayerLook.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderModule.h"
#include "scenario/RunnerWorld.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kRunning = PlayerMeshController::kRunningLayer;

// The transform at a path of names below `root`.
Transform* At(Transform& root, const std::vector<const char*>& path) {
    Transform* t = &root;
    for (const char* name : path) t = t ? t->Find(name) : nullptr;
    return t;
}

// The lowest point of a sole, above the character's origin.
float SoleBottom(Transform& character, const char* leg, const char* knee, const char* ankle) {
    Transform* foot = At(character, {"Model", "Spin", leg, knee, ankle});
    if (!foot) return NAN;
    const Vector3 heel = foot->TransformPoint({-CharacterRig::kHeel, -CharacterRig::kSole, 0.0f});
    const Vector3 toe = foot->TransformPoint({CharacterRig::kToe, -CharacterRig::kSole, 0.0f});
    return std::min(heel.y, toe.y) - character.Position().y;
}

TEST(CharacterAnimationTest, FeetRestOnTheGroundOrTheBoardWhereverThePoseStands) {
    Application app{{.echoLog = false}};
    RenderModule::Install(app);
    GameObject& stage = GameObject::Create("Stage");
    PlayerColor& color = stage.AddComponent<PlayerColor>();
    GameObject& character = GameObject::Create("Character", &stage);
    Animator& animator = BuildStandingCharacter(character, color);
    Transform& t = character.GetTransform();

    // On the board both feet stand on it; in the running cycle the landing foot is the lower one.
    constexpr const char* kBoth = "both";
    const struct {
        const char* state;
        int layer;
        float time;  // normalised
        float floor;
        const char* down;  // the foot that should be the lower one, or both, if it matters
    } cases[] = {
        {"Grounded", 0, 0.0f, 0.0f, nullptr},
        {"Grounded", 0, 0.5f, 0.0f, nullptr},
        {"Land", 0, 0.0f, 0.0f, nullptr},
        {"Land", 0, 0.99f, 0.0f, nullptr},
        {"Skate", 0, 0.0f, CharacterRig::kDeckTop, kBoth},
        {"Skate", 0, 0.5f, CharacterRig::kDeckTop, kBoth},
        {"SkateLand", 0, 0.0f, CharacterRig::kDeckTop, kBoth},
        {"Run", kRunning, 0.25f, 0.0f, "KneeLeft"},
        {"Run", kRunning, 0.75f, 0.0f, "KneeRight"},
    };
    for (const auto& c : cases) {
        animator.SetFloat(CharacterAnimsController::kRunningSpeed, 1.5f);
        animator.SetFloat(CharacterAnimsController::kSkateAngle, 0.5f);
        animator.SetLayerWeight(kRunning, c.layer == kRunning ? 1.0f : 0.0f);
        animator.Advance(1.0f);  // the running layer's blend follows its weight
        animator.Play("Grounded", 0);
        animator.Play(c.state, c.layer, c.time);
        animator.Advance(0.0f);
        ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(c.layer).IsName(c.state)) << c.state;
        const float left = SoleBottom(t, "LegLeft", "KneeLeft", "AnkleLeft"),
                    right = SoleBottom(t, "LegRight", "KneeRight", "AnkleRight");
        const float lowest = std::min(left, right);
        EXPECT_NEAR(lowest, c.floor, 0.01f) << c.state << " at " << c.time;
        if (c.down == kBoth) {
            EXPECT_NEAR(left, right, 0.01f) << c.state << " at " << c.time << ": both feet down";
        } else if (c.down) {
            EXPECT_EQ(std::string(c.down), left < right ? "KneeLeft" : "KneeRight")
                << "the foot whose event fires is the one on the ground, at " << c.time;
        }
    }
}

// Reads the character after the animator advanced in every frame.
class StateProbe : public Component {
public:
    Animator* animator = nullptr;
    std::vector<std::string> baseStates;
    void LateUpdate() override {
        const std::string name(animator->GetCurrentAnimatorStateInfo(0).name);
        if (baseStates.empty() || baseStates.back() != name) baseStates.push_back(name);
    }
};

// Whether `expected` appears in `states` in order (other states may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& states,
                                   const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& state : states)
        if (at < expected.size() && state == expected[at]) ++at;
    std::string seen;
    for (const std::string& state : states) seen += state + " ";
    if (at == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing '" << expected[at] << "' in: " << seen;
}

TEST(CharacterAnimationTest, TheCharacterFollowsJumpsLandingsAndTheBoardAndStepsOnlyOnTheGround) {
    runnertest::RunnerWorld world;
    RenderModule::Install(world.app);
    PlayerLookParts look = BuildPlayerLook(*world.runner.object);
    Animator* animator = look.character->GetComponent<Animator>();
    auto& probe = GameObject::Create("Probe").AddComponent<StateProbe>();
    probe.animator = animator;
    int steps = 0;
    EventSubscription feet = look.animEvents->CharacterFootDidTouchGroundEvent.Subscribe([&] { ++steps; });
    world.AddFloor("NeutralGround", -5.0f, 400.0f);
    world.Play();
    world.Step(50);

    // Running at the levels' pace: the running layer plays at "RunningSpeed" (1.5), two steps
    // per half-second cycle, so six steps a second.
    EXPECT_NEAR(animator->GetFloat(CharacterAnimsController::kRunningSpeed), 1.5f, 0.01f);
    EXPECT_EQ(animator->GetLayerWeight(kRunning), 1.0f);
    steps = 0;
    world.Step(100);
    EXPECT_NEAR(steps, 12, 1) << "steps in two seconds of running";

    // A held jump, a second one at the top of the arc, and the landing.
    world.PressJump();
    world.Step(20);
    world.ReleaseJump();
    ASSERT_TRUE(world.StepUntil([&] { return world.Velocity().y < 0.5f; }, 200));
    world.PressJump();
    world.Step(2);
    world.ReleaseJump();
    ASSERT_TRUE(
        world.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Land"); }, 300));
    world.Step(30);
    EXPECT_TRUE(
        InOrder(probe.baseStates, {"Grounded", "Jump", "Air", "DoubleJump", "Air", "Land", "Grounded"}));
    const float spin = At(look.character->GetTransform(), {"Model", "Spin"})->LocalEulerAngles().z;
    EXPECT_LT(std::fabs(std::remainder(spin, 360.0f)), 1.0f) << "upright after the somersault";

    // On the board: the skating states, no footsteps, and a trick on the second jump.
    probe.baseStates.clear();
    world.runner.speedUpPickupPlayerBoost->SetSkatingDuration(5.0f);
    world.runner.speedUpPickupPlayerBoost->ApplySpeedUp(
        SpeedUpPickupPlayerBoost::SpeedUpPickupTypeEnum::Skate);
    world.Step(20);
    steps = 0;
    world.Step(25);
    EXPECT_EQ(steps, 0) << "no footsteps on the board";
    EXPECT_TRUE(look.character->GetTransform().Find("Skateboard")->GetGameObject().ActiveSelf());
    world.PressJump();
    world.Step(10);
    world.ReleaseJump();
    world.Step(10);
    world.PressJump();
    world.Step(2);
    world.ReleaseJump();
    ASSERT_TRUE(
        world.StepUntil([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("SkateLand"); }, 300));
    EXPECT_TRUE(InOrder(probe.baseStates, {"Skate", "SkateJump", "SkateAir", "SkateTrick", "SkateLand"}));

    // Back on foot when the board's time is up, running and stepping again.
    probe.baseStates.clear();
    ASSERT_TRUE(world.StepUntil(
        [&] { return !look.character->GetTransform().Find("Skateboard")->GetGameObject().ActiveSelf(); },
        300));
    world.Step(30);
    EXPECT_TRUE(InOrder(probe.baseStates, {"Grounded"}));
    steps = 0;
    world.Step(50);
    EXPECT_GT(steps, 3);
}

}  // namespace
