// The level editor played with scripted fingers, the mouse, keys and a pad: the real scene with
// its level, camera, time manager and event system, headless at 1920 x 1080 (canvas units are
// pixels there), 0.02 s frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "game/editor/LevelEditorScrolling.h"
#include "game/flow/GameplayManager.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "scenario/MenuApp.h"
#include "scenario/MenuGame.h"
#include "scenario/ShippedLanguages.h"
#include "scenes/LevelEditorScene.h"

using game::LevelEditorScrolling;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kTolerance = 1e-3f;

platform::GameObject* NamedButton(std::string_view name) {
    for (platform::Button* button : platform::FindObjectsOfType<platform::Button>())
        if (button->GetGameObject().Name() == name) return &button->GetGameObject();
    return nullptr;
}

struct LevelEditorFixture : ::testing::Test {
    menutest::MenuApp m{"editor"};
    LevelEditorScrolling* scrolling = nullptr;

    // A box far from the level's edges, so that pans and glides are not clamped unless a test
    // asks for it.
    LevelEditorScrolling::Area wide{.minX = 0, .minY = 0, .minZ = 2, .width = 200, .height = 50, .depth = 15};

    void Open(bool wideBox = true) {
        game::GameScenesManager::LoadScene(game::GameScenesManager::kLevelEditorSceneName);
        m.Step();
        scrolling = platform::FindObjectOfType<LevelEditorScrolling>();
        ASSERT_NE(scrolling, nullptr);
        if (wideBox) {
            scrolling->SetArea(wide);
            scrolling->SetCameraPos({100, 25, -10});
        }
    }
    Vector3 Camera() const { return scrolling->CameraPos(); }
    /// The point of the level (z = 0) seen at a pixel.
    Vector3 UnderPixel(Vector2 pixel) const {
        const platform::Camera& camera = *scrolling->GetCamera();
        return camera.ScreenToWorldPoint({pixel.x, pixel.y, -Camera().z});
    }
    /// One finger down and moved past the drag threshold: dragging from `at` + (15, 0).
    void StartDrag(int finger, Vector2 at) {
        m.Input().TouchDown(finger, at);
        m.Step();
        m.Input().TouchMove(finger, {at.x + 15, at.y});
        m.Step();
    }
    bool InBox(Vector3 p, const LevelEditorScrolling::Area& a) const {
        return p.x >= a.minX - kTolerance && p.x <= a.minX + a.width + kTolerance &&
               p.y >= a.minY - kTolerance && p.y <= a.minY + a.height + kTolerance &&
               p.z >= -a.minZ - a.depth - kTolerance && p.z <= -a.minZ + kTolerance;
    }
    /// A quick flick: `frames` moves of `step` pixels, one per frame, then the finger lifts
    /// after `holdFrames` frames standing still.
    void Flick(Vector2 from, Vector2 step, int frames, int holdFrames = 0) {
        StartDrag(1, from);
        Vector2 at{from.x + 15, from.y};
        for (int i = 0; i < frames; ++i) {
            at = {at.x + step.x, at.y + step.y};
            m.Input().TouchMove(1, at);
            m.Step();
        }
        m.Step(holdFrames);
        m.Input().TouchUp(1);
        m.Step();
    }
};

}  // namespace

TEST_F(LevelEditorFixture, ShowsTheLevelOnItsOwnUnderACameraInsideTheLevelsBox) {
    Open(false);
    EXPECT_TRUE(m.InScene("LevelEditor"));
    EXPECT_EQ(game::GameplayManager::Instance(), nullptr);  // no runner, no attempt
    EXPECT_FALSE(platform::FindObjectsOfType<platform::MeshRenderer>().empty());
    const LevelEditorScrolling::Area area = scrolling->GetArea();
    EXPECT_GT(area.width, 150.0f);  // W0L01 runs from its start near x = 1 to its finish near 190
    EXPECT_TRUE(InBox(Camera(), area));
    m.Step(50);
    EXPECT_EQ(m.app->GetLog().Count(platform::LogSeverityEnum::Error), 0u);
    EXPECT_FALSE(m.app->GetLog().Contains("is not counted"));  // its coins and crystals are known
}

TEST_F(LevelEditorFixture, TheLevelGivenIsTheOneShown) {
    game::SetLevelEditorLevel(*m.app, "W1L03");
    Open(false);
    bool named = false;
    for (platform::Text* text : platform::FindObjectsOfType<platform::Text>())
        named = named || text->GetText() == "W1L03";
    EXPECT_TRUE(named);
}

TEST_F(LevelEditorFixture, OneFingerPansWithTheLevelStayingUnderIt) {
    Open();
    StartDrag(1, {700, 500});
    const Vector2 begin{715, 500};
    const Vector3 held = UnderPixel(begin);
    const Vector3 before = Camera();
    Vector2 at = begin;
    for (int i = 0; i < 10; ++i) {
        at = {at.x + 30, at.y - 12};
        m.Input().TouchMove(1, at);
        m.Step();
    }
    const Vector3 seen = UnderPixel(at);
    EXPECT_NEAR(seen.x, held.x, kTolerance);
    EXPECT_NEAR(seen.y, held.y, kTolerance);
    EXPECT_LT(Camera().x, before.x);  // fingers right: the camera goes left
    EXPECT_GT(Camera().y, before.y);
    EXPECT_FLOAT_EQ(Camera().z, before.z);
    m.Input().TouchUp(1);
    m.Step(2);
}

TEST_F(LevelEditorFixture, LiftingOneOfTwoFingersLeavesTheCameraWhereItIsAndTheOtherFingerInCharge) {
    Open();
    StartDrag(1, {600, 500});
    StartDrag(2, {1200, 500});
    // Both sweep to the right, quickly enough for a flick.
    Vector2 a{615, 500}, b{1215, 500};
    for (int i = 0; i < 5; ++i) {
        a.x += 40;
        b.x += 40;
        m.Input().TouchMove(1, a);
        m.Input().TouchMove(2, b);
        m.Step();
    }
    const Vector3 beforeLift = Camera();
    m.Input().TouchUp(2);
    m.Step(3);
    EXPECT_FALSE(scrolling->Decelerating());  // the remaining finger holds the level
    // Its first move after the lift starts the pan afresh from there: no jump to the new centre.
    a.y += 20;
    m.Input().TouchMove(1, a);
    m.Step();
    EXPECT_NEAR(Camera().x, beforeLift.x, kTolerance);
    EXPECT_NEAR(Camera().y, beforeLift.y, kTolerance);

    // Then it pans on: the level under it stays under it.
    const Vector3 held = UnderPixel(a);
    for (int i = 0; i < 5; ++i) {
        a.y += 20;
        m.Input().TouchMove(1, a);
        m.Step();
    }
    const Vector3 seen = UnderPixel(a);
    EXPECT_NEAR(seen.x, held.x, kTolerance);
    EXPECT_NEAR(seen.y, held.y, kTolerance);
    m.Input().TouchUp(1);
    m.Step(2);
}

TEST_F(LevelEditorFixture, PinchingZoomsByTheChangeOfTheFingersDistanceWithinTheDepthRange) {
    struct Case {
        const char* name;
        float startZ;
        float toDistance;  // pixels between the fingers after one step, from 330
        float expectedZ;
    };
    for (const Case c : {Case{"spread to twice: z 0, held at the near end", -10, 660, -2},
                         Case{"pinched to half: 1.5 z", -10, 165, -15},
                         Case{"pinched to half beyond the far end", -14, 165, -17},
                         Case{"spread by a tenth", -10, 363, -9}}) {
        SCOPED_TRACE(c.name);
        Open();
        scrolling->SetCameraPos({100, 25, c.startZ});
        m.Input().TouchDown(1, {800, 540});
        m.Input().TouchDown(2, {1100, 540});
        m.Step();
        m.Input().TouchMove(1, {785, 540});  // both past the drag threshold: 330 px apart
        m.Input().TouchMove(2, {1115, 540});
        m.Step();
        m.Input().TouchMove(1, {950 - c.toDistance / 2, 540});
        m.Input().TouchMove(2, {950 + c.toDistance / 2, 540});
        m.Step();
        EXPECT_NEAR(Camera().z, c.expectedZ, kTolerance);
        m.Input().TouchUp(1);
        m.Input().TouchUp(2);
        m.Step(2);
    }
}

TEST_F(LevelEditorFixture, TwoFingersOnOnePixelLeaveTheZoomAsItIs) {
    Open();
    m.Input().TouchDown(1, {900, 540});
    m.Input().TouchDown(2, {900, 540});
    m.Step();
    m.Input().TouchMove(1, {915, 540});  // dragging, still on one pixel
    m.Input().TouchMove(2, {915, 540});
    m.Step();
    m.Input().TouchMove(1, {865, 540});
    m.Input().TouchMove(2, {965, 540});
    m.Step();
    EXPECT_TRUE(std::isfinite(Camera().z));
    EXPECT_FLOAT_EQ(Camera().z, -10.0f);
    // From a measurable distance on, the pinch zooms again.
    m.Input().TouchMove(1, {815, 540});
    m.Input().TouchMove(2, {1015, 540});
    m.Step();
    EXPECT_NEAR(Camera().z, -2.0f, kTolerance);  // twice as far apart: z 0, held at the near end
    m.Input().TouchUp(1);
    m.Input().TouchUp(2);
    m.Step(2);
}

TEST_F(LevelEditorFixture, AQuickFlickGlidesOnAndComesToRest) {
    Open();
    Flick({600, 500}, {40, 0}, 5);
    EXPECT_TRUE(scrolling->Decelerating());
    const Vector3 released = Camera();
    m.Seconds(0.1);
    EXPECT_LT(Camera().x, released.x - 0.1f);  // still moving the way the finger sent it
    m.Seconds(3);
    const Vector3 rest = Camera();
    m.Step(10);
    EXPECT_FLOAT_EQ(Camera().x, rest.x);
    EXPECT_NEAR(Camera().y, released.y, kTolerance);
    EXPECT_FLOAT_EQ(Camera().z, released.z);

    // A finger coming down hands the camera back to the fingers where it rests.
    m.Input().TouchDown(1, {900, 500});
    m.Step();
    EXPECT_FALSE(scrolling->Decelerating());
    EXPECT_FLOAT_EQ(Camera().x, rest.x);
    m.Input().TouchUp(1);
    m.Step(2);
}

TEST_F(LevelEditorFixture, AFlickReleasedMoreThanATenthOfASecondAfterItsLastMoveDoesNotGlide) {
    Open();
    Flick({600, 500}, {40, 0}, 5, 6);  // 0.12 s standing still before the lift
    EXPECT_FALSE(scrolling->Decelerating());
    const Vector3 released = Camera();
    m.Seconds(0.5);
    EXPECT_FLOAT_EQ(Camera().x, released.x);

    // A slow drag released at once does not glide either (below 2 units a second).
    Flick({600, 500}, {1, 0}, 5);
    EXPECT_FALSE(scrolling->Decelerating());
}

TEST_F(LevelEditorFixture, TheCameraNeverLeavesItsBoxAlsoWhileGliding) {
    Open();
    const LevelEditorScrolling::Area box{
        .minX = 95, .minY = 20, .minZ = 2, .width = 10, .height = 8, .depth = 15};
    scrolling->SetArea(box);
    scrolling->SetCameraPos({97, 22, -10});
    // A hard flick to the right and down: the camera heads left and up, past the box.
    StartDrag(1, {300, 900});
    Vector2 at{315, 900};
    for (int i = 0; i < 5; ++i) {
        at = {at.x + 80, at.y - 60};
        m.Input().TouchMove(1, at);
        m.Step();
        EXPECT_TRUE(InBox(Camera(), box)) << i;
    }
    m.Input().TouchUp(1);
    m.Step();
    ASSERT_TRUE(scrolling->Decelerating());
    for (int i = 0; i < 150; ++i) {
        m.Step();
        ASSERT_TRUE(InBox(Camera(), box)) << "frame " << i;
    }
    EXPECT_NEAR(Camera().x, box.minX, kTolerance);
    EXPECT_NEAR(Camera().y, box.minY + box.height, kTolerance);
}

TEST_F(LevelEditorFixture, TheMouseDragsAndItsWheelZooms) {
    Open();
    m.Input().MouseMove({960, 540});
    m.Step();
    m.Input().MouseWheel({0, 1});  // away from the player: closer in
    m.Step();
    EXPECT_NEAR(Camera().z, -9.0f, kTolerance);
    m.Input().MouseWheel({0, -20});
    m.Step();
    EXPECT_NEAR(Camera().z, -17.0f, kTolerance);

    const Vector3 before = Camera();
    StartDrag(0, {960, 540});  // the mouse's button is finger 0
    m.Input().TouchMove(0, {1275, 540});
    m.Step();
    EXPECT_LT(Camera().x, before.x - 1.0f);
    m.Input().TouchUp(0);
    m.Step(2);
}

TEST_F(LevelEditorFixture, BackButtonEscapeAndThePadsCancelReturnToTheMainMenu) {
    enum class Way { BackButton, Escape, PadCancel };
    for (const Way way : {Way::BackButton, Way::Escape, Way::PadCancel}) {
        SCOPED_TRACE(static_cast<int>(way));
        Open(false);
        m.Step(30);
        if (way == Way::BackButton) {
            platform::GameObject* back = NamedButton("BackButton");
            ASSERT_NE(back, nullptr);
            // Its pivot is its top left corner: tap the middle of its rectangle.
            const Vector2 middle = back->GetComponent<platform::RectTransform>()->ScreenRect().Center();
            m.Input().TouchDown(3, middle);
            m.Step();
            m.Input().TouchUp(3);
            m.Step();
        } else if (way == Way::Escape) {
            m.Key(platform::KeyCodeEnum::Escape);
        } else {
            m.Pad(platform::ControllerButtonEnum::East);
        }
        EXPECT_TRUE(m.RunUntil([&] { return m.InScene("MainMenu"); }, 100));
    }
}

TEST_F(LevelEditorFixture, TheMainMenusEditorButtonOpensIt) {
    game::GameScenesManager::LoadScene(game::GameScenesManager::kMainMenuSceneName);
    m.Step(30);
    platform::GameObject* button = NamedButton("LevelEditorButton");
    ASSERT_NE(button, nullptr);
    m.Tap(*button);
    EXPECT_TRUE(m.RunUntil([&] { return m.InScene("LevelEditor"); }, 100));
}

// In every shipped language, at 16:9 and at 2.17:1: the title fits and the back button is
// free to press.
TEST(LevelEditorLayoutTest, TheEditorsScreenFitsInEveryLanguageAndShape) {
    game::testing::TestFolder folder("editor-layout");
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            game::testing::MenuGame game(folder.path, game::GameScenesManager::kLevelEditorSceneName, width,
                                         height, *code);
            game.Seconds(0.3);
            const auto issues = platform::LayoutCheck::Run();
            EXPECT_TRUE(issues.empty()) << name << " at " << width << "x" << height << ":\n"
                                        << platform::LayoutCheck::Describe(issues);
        }
    }
}
