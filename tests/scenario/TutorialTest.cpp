#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/TakeUpDevice.h"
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
    { "type": "tutorialRegion", "x": 75, "width": 10, "id": "TapToJump", "timeScale": 0.5 },
    { "type": "tutorialRegion", "x": 90, "width": 5, "id": "Spin" } ] })";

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
    const std::string tap = "Tap to <color=#D49911>jump</color> <size=34>(on the right)</size>";
    const std::string hold = "Hold to <color=#D49911>jump higher</color> <size=34>(on the right)</size>";
    const std::string tapSwitch = "Tap to <color=#FF3390>switch colour</color> <size=34>(on the left)</size>";
    const std::string again =
        "Tap again in the air to <color=#D49911>jump once more</color> <size=34>(on the right)</size>";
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
        {77.0f, "DoubleJump", "DoubleTap", again, 0.8f},  // overlap: the earlier region
        {82.0f, "TapToJump", "RightTap", "", 0.5f},
        {92.0f, "Spin", "RightTap", "", 1.0f},  // no hint of its own
        {10.0f, "(none)", "Idle", "", 1.0f},    // a region's start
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

// The jump side's hand presses once in a loop of the tap hint and twice in the double jump's,
// the second press coming while the first jump is in the air.
TEST_F(TutorialTest, TheHandPressesAsOftenAsTheRegionAsks) {
    Begin();
    struct Case {
        float x;
        const char* hint;
        int presses;
    };
    for (const Case& c : {Case{13.0f, "RightTap", 1}, Case{73.0f, "DoubleTap", 2}}) {
        StandAt(c.x);
        ASSERT_EQ(Hint(), c.hint);
        platform::RectTransform* hand = TutorialHUD()
                                            .JumpSide()
                                            ->GetTransform()
                                            .Find("Hand")
                                            ->GetGameObject()
                                            .GetComponent<platform::RectTransform>();
        const float loop = TutorialHUD().TutorialControlsAnimator()->GetCurrentAnimatorStateInfo().length;
        bool down = hand->AnchoredPosition().y < -8.0f;
        std::vector<float> pressedAt;
        for (float t = 0.0f; t < loop - 1e-3f; t += 0.02f) {
            Step();
            const bool now = hand->AnchoredPosition().y < -8.0f;
            if (now && !down) pressedAt.push_back(t);
            down = now;
        }
        EXPECT_EQ(static_cast<int>(pressedAt.size()), c.presses) << c.hint;
        if (pressedAt.size() == 2) {
            const float between = pressedAt[1] - pressedAt[0];
            EXPECT_GT(between, 0.3f) << "the second press waits for the jump";
            EXPECT_LT(between, 0.8f) << "and comes before the runner lands";
        }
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

// Messages are in the player's language with their colours put in, and they name what the
// player last pressed with: the halves of the screen (traded under flipped controls), the keys,
// or the buttons as the pad marks them; keys chosen instead of the default ones are named too.
TEST_F(TutorialTest, AMessageNamesWhatThePlayerPlaysWithInTheirLanguage) {
    using scenariotest::DeviceEnum;
    using VXLocalization::LanguageCode;
    struct Case {
        LanguageCode language;
        bool flip;
        DeviceEnum device;
        float x;
        const char* message;
    };
    const Case cases[] = {
        {LanguageCode::EN, true, DeviceEnum::Touch, 13.0f,
         "Tap to <color=#D49911>jump</color> <size=34>(on the left)</size>"},
        {LanguageCode::EN, true, DeviceEnum::Touch, 33.0f,
         "Tap to <color=#FF3390>switch colour</color> <size=34>(on the right)</size>"},
        {LanguageCode::DE, false, DeviceEnum::Keyboard, 13.0f,
         "Leertaste drücken zum <color=#D49911>Springen</color>"},
        {LanguageCode::DE, true, DeviceEnum::Keyboard, 33.0f,
         "Umschalt l. drücken zum <color=#FF3390>Farbwechsel</color>"},
        {LanguageCode::RU, false, DeviceEnum::LetteredPad, 19.0f,
         "Удерживайте «A», чтобы <color=#D49911>прыгнуть выше</color>"},
        {LanguageCode::EN, false, DeviceEnum::LetteredPad, 33.0f,
         "Press X to <color=#FF3390>switch colour</color>"},
        {LanguageCode::JA, false, DeviceEnum::ShapedPad, 13.0f, "\u2715で<color=#D49911>ジャンプ</color>"},
        {LanguageCode::EN, false, DeviceEnum::ShapedPad, 73.0f,
         "Press \u2715 again in the air to <color=#D49911>jump once more</color>"},
    };
    for (const Case& c : cases) {
        language = c.language;
        flip = c.flip;
        Begin();
        scenariotest::QueueTakeUp(c.device);
        StandAt(c.x);
        EXPECT_EQ(Message(), c.message) << scenariotest::DeviceName(c.device) << " at " << c.x;
        attempt.reset();
    }

    options.beforeScenes = [](platform::Application&) {
        VXLocalization::LocalizationManager::SetLanguageOverride(VXLocalization::LanguageCode::EN);
        InputBindings::BindKey(InputBindings::ActionEnum::Jump, platform::KeyCodeEnum::W);
        InputBindings::BindKey(InputBindings::ActionEnum::Switch, platform::KeyCodeEnum::RightArrow);
        InputBindings::BindButton(InputBindings::ActionEnum::Jump,
                                  platform::ControllerButtonEnum::RightShoulder);
    };
    Begin();
    scenariotest::QueueTakeUp(DeviceEnum::Keyboard);
    StandAt(19.0f);
    EXPECT_EQ(Message(), "Hold W to <color=#D49911>jump higher</color>");
    StandAt(33.0f);
    EXPECT_EQ(Message(), "Press Right to <color=#FF3390>switch colour</color>");
    scenariotest::QueueTakeUp(DeviceEnum::LetteredPad);
    StandAt(13.0f);
    EXPECT_EQ(Message(), "Press RB to <color=#D49911>jump</color>");
}

// A player who takes up another device inside a region reads the message for it at once: a
// controller's jump button, then the keyboard's, then a finger on the jump half, each of which
// also plays. A message that a switch has cleared stays cleared until the next region.
TEST_F(TutorialTest, TakingUpAnotherDeviceRewordsTheMessage) {
    Begin();
    platform::ScriptedInput& input = platform::InputModule::Current()->Scripted();
    StandAt(13.0f);
    ASSERT_EQ(Message(), "Tap to <color=#D49911>jump</color> <size=34>(on the right)</size>");
    using platform::ControllerButtonEnum;
    struct Press {
        std::function<void(bool down)> press;
        platform::InputDeviceEnum device;
        const char* message;
    };
    const platform::Vector2 jumpHalf = GameControlsManager::FingerPosition(true, platform::Screen::Width(),
                                                                           platform::Screen::Height(), false);
    const Press presses[] = {
        {[&](bool down) {
             down ? input.ControllerButtonDown(ControllerButtonEnum::South)
                  : input.ControllerButtonUp(ControllerButtonEnum::South);
         },
         platform::InputDeviceEnum::Controller, "Press A to <color=#D49911>jump</color>"},
        {[&](bool down) {
             down ? input.KeyDown(platform::KeyCodeEnum::Space) : input.KeyUp(platform::KeyCodeEnum::Space);
         },
         platform::InputDeviceEnum::Keyboard, "Press Space to <color=#D49911>jump</color>"},
        {[&](bool down) { down ? input.TouchDown(3, jumpHalf) : input.TouchUp(3); },
         platform::InputDeviceEnum::Touch,
         "Tap to <color=#D49911>jump</color> <size=34>(on the right)</size>"},
    };
    for (const Press& p : presses) {
        p.press(true);
        Step();
        EXPECT_TRUE(GameControlsManager::Instance()->JumpButtonIsActive())
            << p.message << ": the press plays";
        p.press(false);
        Step(7);  // the next region check
        EXPECT_EQ(platform::Input::LastUsedDevice(), p.device);
        Step(40);  // the old wording fades out and the new one in
        EXPECT_EQ(Message(), p.message);
        EXPECT_FLOAT_EQ(Time().GameTimeScale(), 0.5f) << "still the region's slow motion";
    }

    StandAt(35.0f);
    input.TouchDown(4, GameControlsManager::FingerPosition(false, platform::Screen::Width(),
                                                           platform::Screen::Height(), false));
    Step();
    input.TouchUp(4);
    Step(50);
    ASSERT_EQ(Message(), "");
    scenariotest::QueueTakeUp(scenariotest::DeviceEnum::LetteredPad);
    Step(50);
    EXPECT_EQ(Message(), "") << "cleared by the switch";
    StandAt(13.0f);
    EXPECT_EQ(Message(), "Press A to <color=#D49911>jump</color>");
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
