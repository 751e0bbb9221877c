#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HUDFadeText.h"
#include "game/flow/HUDManager.h"
#include "game/flow/HUDTopBar.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/PauseManager.h"
#include "game/flow/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/input/InputBindings.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

// Neutral ground all along (a switch is safe anywhere) and an intro tutorial with every kind of
// region: two sharing an end at 16, one at time scale 1, one without a message, one with an id
// of no hint, and two that overlap from 75 to 80.
constexpr const char* kLevel = R"({ "format": 1, "scene": "TutorialLevel", "playerStart": [0, 1.1],
  "finish": { "pos": [200, 3], "size": [1, 6] },
  "tutorial": { "kind": "Intro" },
  "objects": [ { "type": "ground", "tag": "NeutralGround", "pos": [100, 0.5], "size": [210, 1] },
    { "type": "tutorialRegion", "x": 10, "width": 6, "id": "TapToJump", "timeScale": 0.5, "key": "TutorialTapToJump" },
    { "type": "tutorialRegion", "x": 16, "width": 6, "id": "HoldToJump", "key": "TutorialHoldToJump" },
    { "type": "tutorialRegion", "x": 30, "width": 10, "id": "TapToSwitch", "timeScale": 0.3, "key": "TutorialTapToSwitch" },
    { "type": "tutorialRegion", "x": 50, "width": 10, "id": "JumpAndSwitch", "timeScale": 0.6 },
    { "type": "tutorialRegion", "x": 70, "width": 10, "id": "DoubleJump", "timeScale": 0.8, "key": "TutorialDoubleJump" },
    { "type": "tutorialRegion", "x": 75, "width": 10, "id": "TapToJump", "timeScale": 0.5 } ] })";

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::MakeTempFolder("quillibar-tutorial");
        options.dataDir = folder.string();
        options.beforeScenes = [this](platform::Application&) {
            VXLocalization::LocalizationManager::SetLanguageOverride(language);
            LocalSettings::SetFlipControls(flip);
        };
    }
    void TearDown() override {
        attempt.reset();
        std::filesystem::remove_all(folder);
    }
    void Begin() {
        auto read = LevelFileReader::ReadText(kLevel, "TutorialLevel.json");
        ASSERT_TRUE(read.level) << read.error;
        attempt = std::make_unique<AttemptRunner>(options, *read.level);
        ASSERT_TRUE(attempt->Begin()) << attempt->Error();
        frames = std::make_unique<platform::HeadlessRunner>(attempt->App());
        Step(2);
    }
    void Step(int count = 1) { frames->Step(count); }
    TutorialHUDManager& TutorialHUD() { return *TutorialHUDManager::Instance(); }
    IntroTutorial& Intro() { return *platform::FindObjectOfType<IntroTutorial>(); }
    TimeManager& Time() { return *TimeManager::Instance(); }
    platform::Rigidbody2D& Runner() { return *MainGameParts::Instance()->PlayerRigidbody2D(); }
    // Holds the runner still at x (time stopped; the region check runs on real time) and lets
    // the check, the time ramp and the message's fade finish.
    void StandAt(float x) {
        Time().SetPause(true);
        Runner().SetPosition({x, 1.1f});
        Step(50);
    }
    std::string Hint() {
        platform::Animator* hints = TutorialHUD().TutorialControlsAnimator();
        return hints ? std::string(hints->GetCurrentAnimatorStateInfo().name) : "(none)";
    }
    std::string Message() {
        platform::Text* text =
            TutorialHUD().FadeText()->GetGameObject().GetComponentInChildren<platform::Text>();
        return text && text->Enabled() ? text->GetText() : "";
    }
    std::string RegionID() { return Intro().LastRegion() ? Intro().LastRegion()->ID() : "(none)"; }
    // The screen x of a side's hand and how visible it is.
    static float HandX(platform::RectTransform* side) {
        const platform::Rect r = side->GetTransform()
                                     .Find("Hand")
                                     ->GetGameObject()
                                     .GetComponent<platform::RectTransform>()
                                     ->ScreenRect();
        return r.x + r.width * 0.5f;
    }
    static float HandAlpha(platform::RectTransform* side) {
        return side->GetTransform()
            .Find("Hand")
            ->GetGameObject()
            .GetComponent<platform::Image>()
            ->GetColor()
            .a;
    }

    bool flip = false;
    VXLocalization::LanguageCode language = VXLocalization::LanguageCode::EN;
    std::filesystem::path folder;
    AttemptRunner::Options options;
    std::unique_ptr<AttemptRunner> attempt;
    std::unique_ptr<platform::HeadlessRunner> frames;
};

// Each region shows its hint, its message and its time scale only strictly inside it: on a
// region's end, also the end two regions share, the runner is in none. Overlaps go to the
// earlier region; an id of no hint leaves the hand as it was.
TEST_F(TutorialTest, EachRegionActsInsideItAndNotOnItsEnds) {
    Begin();
    EXPECT_TRUE(CoreManagers::Instance()->GetHUDManager()->TopBar()->Hide()) << "a tutorial hides the clock";
    const std::string tap = "Tap to <color=#D49911>jump</color> <size=34>(Space)</size>";
    const std::string hold = "Hold to <color=#D49911>jump higher</color> <size=34>(hold Space)</size>";
    const std::string tapSwitch = "Tap to <color=#FF3390>switch colour</color> <size=34>(Left Shift)</size>";
    const std::string again = "Tap again in the air to <color=#D49911>jump once more</color>";
    struct Case {
        float x;
        const char* region;
        const char* hint;
        std::string message;
        float timeScale;
    };
    const Case cases[] = {
        {13.0f, "TapToJump", "RightTap", tap, 0.5f},
        {16.0f, "(none)", "Idle", "", 1.0f},  // the shared end
        {16.01f, "HoldToJump", "RightHold", hold, 1.0f},
        {22.0f, "(none)", "Idle", "", 1.0f},
        {35.0f, "TapToSwitch", "LeftTap", tapSwitch, 0.3f},
        {55.0f, "JumpAndSwitch", "JumpAndSwitch", "", 0.6f},
        {77.0f, "DoubleJump", "JumpAndSwitch", again, 0.8f},  // overlap; no hint of its own
        {82.0f, "TapToJump", "RightTap", "", 0.5f},
        {10.0f, "(none)", "Idle", "", 1.0f},  // a region's start
        {10.01f, "TapToJump", "RightTap", tap, 0.5f},
    };
    for (const Case& c : cases) {
        StandAt(c.x);
        EXPECT_EQ(RegionID(), c.region) << "x " << c.x;
        EXPECT_EQ(Hint(), c.hint) << "x " << c.x;
        EXPECT_EQ(Message(), c.message) << "x " << c.x;
        EXPECT_FLOAT_EQ(Time().GameTimeScale(), c.timeScale) << "x " << c.x;
    }
}

// A run through the regions without a press: time slows on entering (the ramp on real time) and
// comes back to 1 after each, and the level goes on to its end.
TEST_F(TutorialTest, RunningThroughARegionSlowsTimeThere) {
    Begin();
    float lowest = 1.0f, lowestAt = 0.0f;
    while (Runner().Position().x < 28.0f && attempt->StepFrame()) {
        if (Time().GameTimeScale() < lowest) {
            lowest = Time().GameTimeScale();
            lowestAt = Runner().Position().x;
        }
        if (Runner().Position().x < 10.0f) {
            EXPECT_EQ(Time().GameTimeScale(), 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f);
    EXPECT_GT(lowestAt, 10.0f);
    EXPECT_LT(lowestAt, 16.0f);
    EXPECT_FLOAT_EQ(Time().GameTimeScale(), 1.0f) << "back to normal after the region";
}

// The hand shows the side the player must touch: jump on the right and switch on the left, the
// other way round with flipped controls; the other side's hand stays hidden.
TEST_F(TutorialTest, TheHandShowsTheSideToTouchAndMirrorsWithFlippedControls) {
    for (bool flipped : {false, true}) {
        flip = flipped;
        Begin();
        const float middle = platform::Screen::Width() * 0.5f;
        platform::RectTransform* jump = TutorialHUD().JumpSide();
        platform::RectTransform* switchSide = TutorialHUD().SwitchSide();
        StandAt(13.0f);
        EXPECT_EQ(HandX(jump) > middle, !flipped) << "flipped " << flipped;
        EXPECT_NEAR(HandAlpha(jump), 1.0f, 1e-3f);
        EXPECT_LT(HandAlpha(switchSide), 0.01f) << "at rest";
        StandAt(35.0f);
        EXPECT_EQ(HandX(switchSide) > middle, flipped) << "flipped " << flipped;
        EXPECT_NEAR(HandAlpha(switchSide), 1.0f, 1e-3f);
        EXPECT_LT(HandAlpha(jump), 0.01f) << "at rest";
        attempt.reset();
    }
}

// Inside "TapToSwitch" a switch ends the slow motion and the message and the hand rests, at
// every switch until the runner leaves; elsewhere a switch changes nothing of the tutorial.
TEST_F(TutorialTest, ASwitchInsideTapToSwitchEndsItsSlowMotion) {
    Begin();
    auto tapSwitch = [&] {
        platform::ScriptedInput& input = platform::InputModule::Current()->Scripted();
        input.TouchDown(1, GameControlsManager::FingerPosition(false, platform::Screen::Width(),
                                                               platform::Screen::Height(), false));
        Step();
        input.TouchUp(1);
        Step(50);
    };
    StandAt(13.0f);
    tapSwitch();
    EXPECT_FLOAT_EQ(Time().GameTimeScale(), 0.5f);
    EXPECT_EQ(Hint(), "RightTap");
    StandAt(35.0f);
    ASSERT_FLOAT_EQ(Time().GameTimeScale(), 0.3f);
    ASSERT_TRUE(Intro().InsideTapToSwitchRegion());
    tapSwitch();
    EXPECT_FLOAT_EQ(Time().GameTimeScale(), 1.0f);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Hint(), "Idle");
    EXPECT_TRUE(Intro().InsideTapToSwitchRegion()) << "still inside";
}

// Messages are in the player's language, with their colours put in and the keys the player
// plays with named: the default ones, or those chosen instead.
TEST_F(TutorialTest, ATextRegionShowsItsMessageInThePlayersLanguage) {
    language = VXLocalization::LanguageCode::DE;
    Begin();
    StandAt(13.0f);
    EXPECT_EQ(Message(), "Tippen zum <color=#D49911>Springen</color> <size=34>(Leertaste)</size>");
    StandAt(33.0f);
    EXPECT_EQ(Message(), "Tippen zum <color=#FF3390>Farbwechsel</color> <size=34>(Umschalt l.)</size>");

    options.beforeScenes = [](platform::Application&) {
        VXLocalization::LocalizationManager::SetLanguageOverride(VXLocalization::LanguageCode::EN);
        InputBindings::BindKey(InputBindings::ActionEnum::Jump, platform::KeyCodeEnum::W);
        InputBindings::BindKey(InputBindings::ActionEnum::Switch, platform::KeyCodeEnum::RightArrow);
    };
    attempt.reset();
    Begin();
    StandAt(19.0f);
    EXPECT_EQ(Message(), "Hold to <color=#D49911>jump higher</color> <size=34>(hold W)</size>");
    StandAt(33.0f);
    EXPECT_EQ(Message(), "Tap to <color=#FF3390>switch colour</color> <size=34>(Right)</size>");
}

// The pause hides the tutorial's display and the end of the resume countdown brings it back.
TEST_F(TutorialTest, ThePauseHidesTheTutorialHUD) {
    Begin();
    platform::Animator* show = TutorialHUD().GetGameObject().GetComponent<platform::Animator>();
    ASSERT_TRUE(show->GetBool("Show"));
    CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressed();
    EXPECT_FALSE(show->GetBool("Show"));
    Step(30);
    auto* pause = CoreManagers::Instance()->GetPauseManager();
    pause->ResumeGame();
    Step(30);
    EXPECT_FALSE(show->GetBool("Show")) << "hidden through the countdown";
    Step(35);
    EXPECT_TRUE(show->GetBool("Show"));
}

}  // namespace
