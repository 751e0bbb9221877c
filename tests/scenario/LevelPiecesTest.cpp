// Level pieces built by the real level reader and builder and played headless: spring coils,
// hanging points and decorations that tilt with the runner, and moving and random platforms
// that stay locked until the level's locks open.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "game/flow/EnvironmentManager.h"
#include "game/flow/MainGameParts.h"
#include "game/gameplay/HangPoint.h"
#include "game/gameplay/InstantiateSpringVisual.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/RotateBySpeed.h"
#include "game/gameplay/SpringVisual.h"
#include "game/level/LevelFileReader.h"
#include "game/util/EnableOnVisible.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

// A flat run: a spring platform above the floor (objects[1]), a swinging lift held by a rope from
// a hook above (objects[2], objects[3]), a decoration leaning with the runner's speed (objects[4]) and a
// gate arm that swings up as the runner comes and stays up once it has passed (objects[5]).
constexpr const char* kLevel = R"({ "format": 1, "scene": "Pieces", "playerStart": [0, 1],
  "finish": { "pos": [60, 3], "size": [1, 6] },
  "objects": [
    { "type": "ground", "tag": "NeutralGround", "pos": [30, 0.5], "size": [64, 1] },
    { "type": "spring", "tag": "NeutralGround", "pos": [10, 3], "size": [2, 0.4],
      "anchors": [[-0.8, -0.2], [0.8, -0.2]], "coilRings": 5, "coilLength": 1.2 },
    { "type": "sinMoveBody", "tag": "NeutralGround", "pos": [25, 4], "size": [2, 0.4],
      "offset": [2, 0.5], "speed": 0.05 },
    { "type": "hangPoint", "pos": [25, 9], "target": 2, "attach": [0, 0.2], "color": "brown" },
    { "type": "decoration", "mesh": "tree", "pos": [15, 2], "size": [1, 2],
      "tiltBySpeed": { "minRotation": 0, "maxRotation": 10, "minSpeed": 0, "maxSpeed": 7 } },
    { "type": "decoration", "mesh": "box", "pos": [35, 2], "size": [3, 0.2],
      "tiltByDistance": { "endRotation": [0, 0, 80], "startDistance": 4, "stopWhenPassed": true } }
  ] })";

// Plays kLevel afresh for each test. The level is read and the attempt begun before the test's
// body runs, so a body starts with the pieces built and the runner at the start.
class LevelPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::MakeTempFolder("quillibar-pieces");
        options.dataDir = folder.string();
        // A fatal failure in SetUp makes gtest skip the test's body, so the tests can use the
        // attempt without checking it again.
        auto read = LevelFileReader::ReadText(kLevel, "Pieces.json");
        ASSERT_TRUE(read.level) << read.error;
        attempt = std::make_unique<AttemptRunner>(options, *read.level);
        ASSERT_TRUE(attempt->Begin()) << attempt->Error();
    }
    void TearDown() override {
        // The attempt goes first because its options point at this folder; only then is the folder
        // deleted. Resetting is harmless if SetUp failed before creating one.
        attempt.reset();
        std::filesystem::remove_all(folder);
    }

    // Names are the piece's type and its index in the level's "objects" list, as in "spring[1]"; a
    // coil adds its anchor's index, as in "springCoil[1.0]". Inserting an object into kLevel
    // therefore shifts the names after it. Only root objects are searched: rings and hanging lines
    // are reached through their parents.
    platform::GameObject* Find(const std::string& name) {
        for (platform::GameObject* object :
             EnvironmentManager::Instance()->GetGameObject().GetScene().RootObjects())
            if (object->Name() == name) return object;
        return nullptr;
    }
    float RunnerX() { return MainGameParts::Instance()->PlayerRigidbody2D()->Position().x; }
    // Stops after the first frame that brings the runner to x or past it, or as soon as StepFrame
    // returns false, so the runner may also end short of x. If he is there already no frame is
    // played, which is why the tests ask for rising values and add a StepFrame where they need a
    // fresh one.
    void RunUntil(float x) {
        while (RunnerX() < x && attempt->StepFrame()) {
        }
    }

    std::filesystem::path folder;
    AttemptRunner::Options options;
    std::unique_ptr<AttemptRunner> attempt;
};

// Moves the platform by hand and compares the coil's two ends: the front ring has to follow the
// anchor while the back ring has to keep the place it had before the push.
TEST_F(LevelPiecesTest, SpringCoilsReachFromThePlatformDownToTheirFixedFoot) {
    platform::GameObject* platformObject = Find("spring[1]");
    ASSERT_NE(platformObject, nullptr);
    for (int k = 0; k < 2; ++k) {
        platform::GameObject* holder = Find("springCoil[1." + std::to_string(k) + "]");
        ASSERT_NE(holder, nullptr) << "one coil per anchor";
        ASSERT_NE(holder->GetComponent<InstantiateSpringVisual>()->Instance(), nullptr);
    }
    SpringVisual* coil = Find("springCoil[1.1]")->GetComponent<InstantiateSpringVisual>()->Instance();
    // The rings are the coil's children, ordered from the anchor down to the foot, one for each of
    // the level's coilRings. With five of them, rings[2] is the middle one.
    const auto& rings = coil->GetTransform().Children();
    ASSERT_EQ(rings.size(), 5u);

    // Drawn only while the platform is seen.
    EXPECT_FALSE(coil->Enabled());
    // The visibility callback is called directly, since nothing is drawn here that would trigger
    // it.
    platformObject->GetComponent<EnableOnVisible>()->OnBecameVisible();
    EXPECT_TRUE(coil->Enabled());

    // Push the platform down and sideways: the top ring stays on its anchor, the last on the foot.
    auto* body = platformObject->GetComponent<platform::Rigidbody2D>();
    // One frame with the coil enabled comes before the foot is read, so that the place remembered
    // is one the running coil has given its last ring.
    attempt->StepFrame();
    const platform::Vector3 foot = rings.back()->Position();
    // From (10, 3) to (10.3, 2.6): the right anchor, 0.8 across and 0.2 down, moves from (10.8,
    // 2.8) to about (11.1, 2.4), while the foot stays at a height of 1.6.
    body->SetPosition({10.3f, 2.6f});
    attempt->StepFrame();
    const platform::Vector3 anchor = platformObject->GetTransform().TransformPoint({0.8f, -0.2f, 0.0f});
    EXPECT_NEAR(rings.front()->Position().x, anchor.x, 0.02f);
    EXPECT_NEAR(rings.front()->Position().y, anchor.y, 0.02f);
    EXPECT_NEAR(rings.back()->Position().x, foot.x, 1e-4f);
    EXPECT_NEAR(rings.back()->Position().y, foot.y, 1e-4f);
    EXPECT_NEAR(foot.y, 3.0f - 0.2f - 1.2f, 0.05f) << "the foot is the coil's length below the anchor";
    // With the anchor near 2.4 and the foot near 1.6, the middle ring belongs near 2.0.
    const float middle = rings[2]->Position().y;
    EXPECT_NEAR(middle, (rings.front()->Position().y + foot.y) * 0.5f, 0.02f) << "rings spread evenly";
}

// The hook at (25, 9) stays put while the lift it names as its target swings, so the direction to
// the held point has to be worked out anew for each check.
TEST_F(LevelPiecesTest, AHangingPointTurnsTowardsThePointItHoldsAsThatMoves) {
    platform::GameObject* holder = Find("hangPoint[3]");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetTransform().Children().size(), 1u);
    // The holder is the named root object; its single child is what turns and carries the
    // HangPoint.
    platform::Transform& line = *holder->GetTransform().Children().front();
    HangPoint* hang = line.GetGameObject().GetComponent<HangPoint>();
    ASSERT_NE(hang, nullptr);
    EXPECT_NEAR(line.Position().x, 25.0f, 1e-4f);
    EXPECT_NEAR(line.Position().y, 9.0f, 1e-4f);
    platform::GameObject* lift = Find("sinMoveBody[2]");
    ASSERT_NE(lift, nullptr);

    hang->OnBecameVisible();
    // Two moments of the ride are checked, so that a line turned once and then left alone would
    // not pass.
    for (float x : {18.0f, 28.0f}) {
        RunUntil(x);
        attempt->StepFrame();
        // The "attach" point of the level text, [0, 0.2], taken in the lift's own space so that it
        // moves along with the lift.
        const platform::Vector3 held = lift->GetTransform().TransformPoint({0.0f, 0.2f, 0.1f});
        const platform::Vector3 toHeld = (held - line.Position()).Normalized();
        // The line's own z axis after its rotation. The dot product of two unit vectors is the
        // cosine of the angle between them, so 0.9999 allows less than one degree of error.
        const platform::Vector3 forward = line.Rotation() * platform::Vector3{0.0f, 0.0f, 1.0f};
        EXPECT_GT(platform::Vector3::Dot(forward, toHeld), 0.9999f) << "runner at " << x;
    }
}

TEST_F(LevelPiecesTest, DecorationsTiltWithTheRunnersSpeedAndDistance) {
    platform::GameObject* tree = Find("decoration[4]");
    platform::GameObject* arm = Find("decoration[5]");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(arm, nullptr);
    // The runner starts at x 0 and the arm stands at 35, far outside its startDistance of 4, so it
    // has not begun to turn.
    EXPECT_NEAR(arm->GetTransform().EulerAngles().z, 0.0f, 0.01f);

    RunUntil(20.0f);  // at full speed, 7 units a second: the tree leans all the way
    EXPECT_NEAR(tree->GetComponent<RotateBySpeed>()->CurrentRotation(), 10.0f, 0.5f);
    EXPECT_NEAR(tree->GetTransform().LocalEulerAngles().z, 10.0f, 0.5f);

    // This is 2.5 units short of the arm, inside its startDistance. The wide bounds only ask that
    // it is on its way between 0 and 80 degrees.
    RunUntil(32.5f);  // halfway in: the arm has risen part of the way
    attempt->StepFrame();
    const float rising = arm->GetTransform().EulerAngles().z;
    EXPECT_GT(rising, 5.0f);
    EXPECT_LT(rising, 75.0f);
    // Now the runner is 5 units beyond the arm, further off than the startDistance, so the full 80
    // degrees show that stopWhenPassed holds it there.
    RunUntil(40.0f);
    attempt->StepFrame();
    EXPECT_NEAR(arm->GetTransform().EulerAngles().z, 80.0f, 0.01f) << "and stays up behind the runner";
}

// A falling stone, a lift, a spring stone and a random stone, each locked: coloured ground (the
// random one red or blue) while the level's locks are shut, neutral ground once they open.
TEST(LockedPiecesTest, MovingAndRandomPlatformsTakeTheirOwnTagOnceTheLocksOpen) {
    // Both passes play the same pieces; only the "testing" entry differs. A piece that ignored the
    // locks would pass one of them and fail the other.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "shut");
        // The text is joined from three parts so that the "testing" entry can be slipped in before
        // "objects". Each part brings its own trailing comma, which keeps the JSON valid with or
        // without the middle one.
        const std::string level = std::string(R"({ "format": 1, "scene": "Locks", "playerStart": [0, 1],
          "finish": { "pos": [60, 3], "size": [1, 6] },)") +
                                  (open ? R"( "testing": { "unlockAllPlatforms": true },)" : "") + R"(
          "objects": [
            { "type": "ground", "tag": "NeutralGround", "pos": [30, 0.5], "size": [64, 1] },
            { "type": "falling", "tag": "NeutralGround", "lockedTag": "RedGround", "pos": [20, 3],
              "size": [2, 0.4] },
            { "type": "sinMoveBody", "tag": "NeutralGround", "lockedTag": "BlueGround", "pos": [30, 4],
              "size": [2, 0.4], "offset": [0, 0.5] },
            { "type": "spring", "tag": "NeutralGround", "lockedTag": "RedGround", "pos": [40, 3],
              "size": [2, 0.4], "anchors": [[-0.8, -0.2], [0.8, -0.2]] },
            { "type": "randomColor", "tag": "NeutralGround", "pos": [50, 3], "size": [2, 0.4] }
          ] })";
        // Declared before the attempt and so destroyed after it: the folder outlasts the attempt
        // that uses it.
        testsupport::TempFolder folder("quillibar-locked-pieces");
        AttemptRunner::Options options;
        options.dataDir = folder.Path();
        auto read = LevelFileReader::ReadText(level, "Locks.json");
        ASSERT_TRUE(read.level) << read.error;
        AttemptRunner attempt(options, *read.level);
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        attempt.StepFrame();

        // Plain pointers to objects of the attempt's scene, good only within this pass of the
        // loop.
        std::map<std::string, platform::GameObject*> pieces;
        for (platform::GameObject* object :
             EnvironmentManager::Instance()->GetGameObject().GetScene().RootObjects())
            pieces[object->Name()] = object;
        // at() throws for an unknown name, hence the count checks before the colour of a locked
        // piece is asked for.
        auto color = [&](const std::string& name) {
            return pieces.at(name)->GetComponent<platform::MeshRenderer>()->GetSharedMaterial()->GetColor();
        };
        // The plain ground has no lock, so its colour is the reference for neutral in both passes.
        const platform::Color neutral = color("ground[0]");
        const std::pair<const char*, const char*> locked[] = {
            {"falling[1]", "RedGround"}, {"sinMoveBody[2]", "BlueGround"}, {"spring[3]", "RedGround"}};
        for (const auto& [name, lockedTag] : locked) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(pieces.count(name));
            EXPECT_EQ(pieces[name]->Tag(), open ? "NeutralGround" : lockedTag);
            // Compares two truths: the colour must equal neutral when open and must differ from it
            // when shut.
            EXPECT_EQ(color(name) == neutral, open) << "drawn as the ground it is";
        }
        ASSERT_TRUE(pieces.count("randomColor[4]"));
        // This piece has no "lockedTag" in the level, so while shut either colour is accepted.
        const std::string random = pieces["randomColor[4]"]->Tag();
        if (open) {
            EXPECT_EQ(random, "NeutralGround");
            EXPECT_TRUE(color("randomColor[4]") == neutral);
        } else {
            EXPECT_TRUE(random == "RedGround" || random == "BlueGround") << random;
            EXPECT_FALSE(color("randomColor[4]") == neutral);
        }
    }
}

}  // namespace
