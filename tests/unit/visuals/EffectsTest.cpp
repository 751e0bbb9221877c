/*
 * Runs the visual effects in a headless application and measures their lives by counting frames,
 * which last 0.02 s unless a test sets another length. The debris and bonus note tests follow
 * objects out of their pools and back, checking that they are reused with a clean start. The
 * death, finish and shake tests start an effect, step past its end and check that it finished
 * once, or not at all if its object was destroyed. Managers and effects get one step after being
 * set up, before the test asks anything of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/flow/TimeManager.h"
#include "game/util/VisibilityChecker.h"
#include "game/visuals/BonusIndicator.h"
#include "game/visuals/BonusIndicatorManager.h"
#include "game/visuals/DeathEffect.h"
#include "game/visuals/FinishEffect.h"
#include "game/visuals/GroundHitDebris.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "game/visuals/Shaker.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "support/AllocationCounter.h"

using namespace platform;
using namespace game;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    // The order of these members matters: the render module and the runner are both built on the
    // application, and destruction in reverse order lets the application go last.
    Application app{ApplicationConfig{.echoLog = false}};
    RenderModule& render = RenderModule::Install(app);
    HeadlessRunner runner{app};
};

// A debris piece as the game builds it: a root, and a child with a visible mesh.
GameObject& Piece() {
    // Built on the first call and shared by all later pieces, so that filling the pools does not
    // make a mesh for each piece.
    static const std::shared_ptr<Mesh> mesh = [] {
        auto m = std::make_shared<Mesh>("chip");
        const Vector3 v[] = {{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0, 0.1f, 0}};
        const int t[] = {0, 2, 1};
        m->SetVertices(v);
        m->SetTriangles(t);
        return m;
    }();
    GameObject& root = GameObject::Create("Debris");
    GameObject& piece = GameObject::Create("Piece", &root);
    piece.AddComponent<MeshFilter>().SetMesh(mesh);
    piece.AddComponent<MeshRenderer>();
    auto& checker = piece.AddComponent<VisibilityChecker>();
    piece.AddComponent<GroundHitDebris>().SetVisibilityChecker(&checker);
    // The caller gets the root, which is what is switched on and off, while the debris component
    // sits on the child. That is why the tests reach it through GetComponentInChildren.
    return root;
}

TEST_F(EffectsTest, DebrisBurstsComeFromThePoolsAndGoBackAfterTheirLife) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 1, -8});
    cameraObject.AddComponent<Camera>();
    auto& debris = GameObject::Create("Debris manager").AddComponent<GroundHitDebrisManager>();
    // One template for each of the two colours; the same function serves both.
    debris.SetTemplates(&Piece, &Piece);
    runner.Step();
    ASSERT_EQ(debris.PooledPieces(), 2u * GroundHitDebrisManager::kPrewarmPerColor);
    EXPECT_EQ(debris.ActivePieces(), 0u);

    // A first burst and its whole life, so that the frame's lists have grown to a burst.
    debris.SpawnGroundDebris(QuillibarColor::Blue, {0, 0}, {0, 1}, 6.0f, {5, 0});
    runner.Step(120);
    ASSERT_EQ(debris.ActivePieces(), 0u);

    // Counting starts only after the first burst has ended, so the growth of lists that happens
    // once is left out.
    testsupport::AllocationCounter counter;
    debris.SpawnGroundDebris(QuillibarColor::Blue, {0, 0}, {0, 1}, 6.0f, {5, 0});  // a hard landing
    debris.SpawnGroundDebris(QuillibarColor::Red, {1, 0}, {0, 1}, 1.5f, {5, 0});   // too soft for debris
    // All nine come from the blue landing at speed 6; the red one at 1.5 adds none.
    EXPECT_EQ(debris.ActivePieces(), 9u);
    runner.Step(20);
    EXPECT_EQ(counter.Count(), 0u) << "bursts and flights allocate nothing";
    // The figure is unchanged with nine pieces in flight, so it includes those in use, and the
    // bursts made no new ones.
    EXPECT_EQ(debris.PooledPieces(), 2u * GroundHitDebrisManager::kPrewarmPerColor);

    // One second on the floor, half a second sinking: back in the pool.
    runner.Step(100);
    EXPECT_EQ(debris.ActivePieces(), 0u);
}

TEST_F(EffectsTest, APieceOutOfSightGoesBackAfterAThirdOfASecond) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -5});
    cameraObject.AddComponent<Camera>();
    auto& debris = GameObject::Create("Debris manager").AddComponent<GroundHitDebrisManager>();
    debris.SetTemplates(&Piece, &Piece);
    runner.Step();
    // Seen at first, then thrown out of the picture far faster than it falls.
    GameObject* piece = debris.SpawnGroundDebris(QuillibarColor::Red, {0, 0, 0}, {0, 40, 0}, {});
    ASSERT_TRUE(piece);
    int frames = 0;
    // The limit ends the loop if the piece never goes back; the check after it then fails instead
    // of the test hanging.
    while (piece->ActiveSelf() && frames < 100) {
        runner.Step();
        ++frames;
    }
    // Out of the 60-degree view (about 2.9 units up at this distance) in 4 frames, back 0.3 s later.
    EXPECT_FALSE(piece->ActiveSelf());
    // Four frames to leave the view and 0.3 / 0.02 = 15 more out of sight.
    EXPECT_NEAR(frames, 4 + 15, 3);
    // Reused with a clean start: back at its root.
    GameObject* again = debris.SpawnGroundDebris(QuillibarColor::Red, {3, 0, 0}, {}, {});
    EXPECT_EQ(again, piece);
    // The position is relative to the root, so it is zero although the new spawn point is at x =
    // 3; anything left of the earlier flight would show here.
    EXPECT_EQ(again->GetComponentInChildren<GroundHitDebris>()->Position(), Vector3{});
}

// Keeps a piece's last two physics positions; created after the piece, so it steps after it.
struct PhysicsPositions : Component {
    // Has to be set before the first physics step, which reads it without a check.
    const GroundHitDebris* piece = nullptr;
    Vector3 previous, current;
    void FixedUpdate() override {
        previous = current;
        current = piece->Position();
    }
};

TEST_F(EffectsTest, APieceIsDrawnBetweenItsLastTwoPhysicsPositionsAtAnyTimeScale) {
    auto& time = GameObject::Create("Time").AddComponent<TimeManager>();
    GameObject::Create("Camera").AddComponent<Camera>().GetTransform().SetPosition({0, 1, -8});
    // At this frame length and scale 0.3 a frame moves game time on by only 0.005 s, so the drawn
    // position has to be worked out between physics steps and not copied from one.
    runner.SetFrameTime(1.0 / 60.0);
    for (const float scale : {1.0f, 0.5f, 0.3f}) {
        time.SetGameTimeScale(scale);
        GameObject& root = Piece();
        auto& piece = *root.GetComponentInChildren<GroundHitDebris>();
        piece.SetVelocity({3, 4, 1});
        auto& physics = GameObject::Create("Probe").AddComponent<PhysicsPositions>();
        physics.piece = &piece;
        runner.Step();  // both start; the piece takes its first steps
        const Transform& drawn = piece.GetTransform();
        // Stops early once the piece has gone back, since it is no longer drawn from then on.
        for (int frame = 0; frame < 90 && piece.GetGameObject().ActiveInHierarchy(); ++frame) {
            runner.Step();
            const Vector3 p = drawn.LocalPosition(), a = physics.previous, b = physics.current;
            // Takes the two ends in either order, because a piece rises and falls; the slack
            // absorbs rounding.
            const auto between = [](float v, float x, float y) {
                constexpr float kSlack = 1e-5f;
                return v >= std::min(x, y) - kSlack && v <= std::max(x, y) + kSlack;
            };
            EXPECT_TRUE(between(p.x, a.x, b.x) && between(p.y, a.y, b.y) && between(p.z, a.z, b.z))
                << "scale " << scale << ", frame " << frame << ": drawn (" << p.x << ", " << p.y << ", "
                << p.z << ") outside (" << a.x << ", " << a.y << ", " << a.z << ") to (" << b.x << ", " << b.y
                << ", " << b.z << ")";
        }
        // Each scale gets a new piece and then a new probe, which keeps the probe stepping after
        // the piece it watches.
        Destroy(root);
        Destroy(physics.GetGameObject());
    }
}

TEST_F(EffectsTest, TheDeathFadeAndTheFinishCallTheirCompletionsOnceOnRealTime) {
    GameObject& effects = GameObject::Create("Effects");
    auto& death = effects.AddComponent<DeathEffect>();
    auto& finish = effects.AddComponent<FinishEffect>();
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    GameObject& gate = GameObject::Create("Finish");
    finish.SetParts(&camera, nullptr, &gate.GetTransform());
    runner.Step();

    int deaths = 0, finishes = 0;
    death.Present(0.6f, true, [&] { ++deaths; });
    Time::SetTimeScale(0.1f);  // the finish slows the game itself; its length stays real
    finish.Present([&] { ++finishes; });
    float smallestFieldOfView = 60.0f;
    int frames = 0;
    // On game time at scale 0.1 the two-second finish would take 1000 frames. The limit of 500
    // would end the loop first, and the check of the finish count would fail.
    while (finishes == 0 && frames < 500) {
        runner.Step();
        ++frames;
        smallestFieldOfView = std::min(smallestFieldOfView, camera.FieldOfView());
        // Frame 25 is 0.5 s of real time, too early for the completion.
        if (frames == 25) {
            EXPECT_EQ(deaths, 0) << "half way through the fade";
        }
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_NEAR(frames, 100, 2) << "two seconds of real time at 0.02 s a frame";
    EXPECT_LT(smallestFieldOfView, 50.0f) << "the camera zooms in";
    // Another two seconds, in which a completion called a second time would show up in the counts.
    runner.Step(100);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.1f) << "without a time manager the scale is not driven";
}

TEST_F(EffectsTest, NoCompletionOnceTheEffectIsGone) {
    GameObject& effects = GameObject::Create("Effects");
    auto& death = effects.AddComponent<DeathEffect>();
    auto& finish = effects.AddComponent<FinishEffect>();
    runner.Step();
    int calls = 0;
    death.Present(0.6f, false, [&] { ++calls; });
    finish.Present([&] { ++calls; });
    runner.Step(10);
    // Only 0.2 s in, so both effects are still running when their object goes; the 200 frames that
    // follow are 4 s, well past both ends.
    Destroy(effects);
    runner.Step(200);
    EXPECT_EQ(calls, 0);
}

TEST_F(EffectsTest, AShakerAddsUpToItsLongestShakeAndComesBackToRest) {
    GameObject& object = GameObject::Create("Shaken");
    object.GetTransform().SetLocalPosition({1, 2, 3});
    auto& shaker = object.AddComponent<Shaker>();
    // Switched off first, to show that a shake turns the component on by itself and that one of
    // zero length does not.
    shaker.SetEnabled(false);
    runner.Step();
    shaker.Shake(0.0f);
    EXPECT_FALSE(shaker.Enabled());
    shaker.Shake(0.6f);
    shaker.Shake(0.6f);
    // The two shakes add up to 1.2 s, which is cut to the longest allowed, 1 s.
    EXPECT_FLOAT_EQ(shaker.RemainingShakeTime(), 1.0f);
    runner.Step(10);
    const Vector3 p = object.GetTransform().LocalPosition();
    EXPECT_LE(std::fabs(p.x - 1.0f), 0.1f);
    EXPECT_LE(std::fabs(p.y - 2.0f), 0.1f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    // 60 frames in all, or 1.2 s, so the shake is over. The position is compared exactly: no trace
    // of an offset may remain.
    runner.Step(50);
    EXPECT_FALSE(shaker.Enabled());
    EXPECT_EQ(object.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
}

}  // namespace

TEST_F(EffectsTest, BonusNotesTiltSideBySideAndGoBackToThePoolAfterTheirLife) {
    GameObject& managerObject = GameObject::Create("Bonus indicators");
    managerObject.GetTransform().SetPosition({2, 3, 0});
    auto& bonuses = managerObject.AddComponent<BonusIndicatorManager>();
    int made = 0;
    // The counter is held by reference, so the template may be called only while this test is
    // running. It tells new notes from reused ones.
    bonuses.SetTemplate([&made]() -> GameObject& {
        ++made;
        GameObject& note = GameObject::Create("Bonus");
        note.AddComponent<BonusIndicator>().SetLifeDuration(0.5f);
        return note;
    });
    runner.Step();

    // Four calls: the tilt changes side every time and stays within four degrees.
    std::vector<GameObject*> notes;
    for (int i = 0; i < 4; ++i) {
        GameObject* note = bonuses.ShowBonus("+1", {1, 1, 1, 1});
        ASSERT_TRUE(note);
        EXPECT_EQ(note->GetTransform().Parent(), &managerObject.GetTransform());
        EXPECT_EQ(note->GetTransform().LocalPosition(), Vector3{});
        float tilt = note->GetTransform().LocalEulerAngles().z;
        // Angles may be read as 0 to 360, so a tilt of -3 degrees comes back as 357; taking off
        // 360 restores the sign.
        if (tilt > 180.0f) tilt -= 360.0f;
        EXPECT_LE(std::fabs(tilt), 4.0f + 1e-3f);
        if (i % 2 == 0)
            EXPECT_GE(tilt, -1e-3f) << "call " << i;
        else
            EXPECT_LE(tilt, 1e-3f) << "call " << i;
        notes.push_back(note);
    }
    EXPECT_EQ(bonuses.ActiveIndicators(), 4u);

    // Half a second of game time later every note is back, and the next ones reuse them.
    runner.Step(24);
    EXPECT_EQ(bonuses.ActiveIndicators(), 4u);
    runner.Step(2);
    EXPECT_EQ(bonuses.ActiveIndicators(), 0u);
    GameObject* again = bonuses.ShowBonus("+1", {1, 1, 1, 1});
    // Any of the four notes will do, as the order in which the pool hands them out is not fixed
    // here.
    EXPECT_NE(std::find(notes.begin(), notes.end(), again), notes.end());
    EXPECT_EQ(made, 4);
    // 0.4 s into the second life. A note that kept its old age would already be gone; six more
    // frames bring it to 0.52 s.
    runner.Step(20);
    EXPECT_TRUE(again->ActiveSelf()) << "a reused note counts its life afresh";
    runner.Step(6);
    EXPECT_FALSE(again->ActiveSelf());

    // Without a template there is nothing to build a note from, and the caller gets null.
    BonusIndicatorManager& empty = GameObject::Create("No template").AddComponent<BonusIndicatorManager>();
    EXPECT_EQ(empty.ShowBonus("+1", {1, 1, 1, 1}), nullptr);
}
