/*
 * Checks that texts, hints and buttons fit the screen in each shipped language and screen shape.
 * The first test starts a small made-up level once per combination: it pauses the game, puts the
 * player into one tutorial region after another and takes up each device there. The second loads
 * the demo, phone demo and beta scenes in turn. Both let frames pass until the screen has settled,
 * then call ExpectFits, which judges whatever is shown at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/BuildMode.h"
#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/LocalSettings.h"
#include "game/demo/DemoMenuManager.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenario/MenuGame.h"
#include "scenario/ShippedLanguages.h"
#include "scenario/TakeUpDevice.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

namespace game {
namespace {

// One region of each kind with its message.
constexpr const char* kLevel = R"({ "format": 1, "scene": "TutorialLayout", "playerStart": [0, 1.1],
  "finish": { "pos": [200, 3], "size": [1, 6] },
  "tutorial": { "kind": "Intro" },
  "objects": [ { "type": "ground", "tag": "NeutralGround", "pos": [100, 0.5], "size": [210, 1] },
    { "type": "tutorialRegion", "x": 10, "width": 6, "id": "TapToJump", "timeScale": 0.4, "key": "TutorialTapToJump" },
    { "type": "tutorialRegion", "x": 20, "width": 6, "id": "HoldToJump", "timeScale": 0.4, "key": "TutorialHoldToJump" },
    { "type": "tutorialRegion", "x": 30, "width": 6, "id": "TapToSwitch", "timeScale": 0.4, "key": "TutorialTapToSwitch" },
    { "type": "tutorialRegion", "x": 40, "width": 6, "id": "JumpAndSwitch", "timeScale": 0.5, "key": "TutorialJumpAndSwitch" },
    { "type": "tutorialRegion", "x": 50, "width": 6, "id": "DoubleJump", "timeScale": 0.5, "key": "TutorialDoubleJump" } ] })";

// Names the combination in failure messages, for example "en at 1920x1080, flipped".
std::string Where(const std::string& language, int width, int height, bool flip = false) {
    return language + " at " + std::to_string(width) + "x" + std::to_string(height) +
           (flip ? ", flipped" : "");
}

// Checks the screen as it stands, so callers step frames first. EXPECT rather than ASSERT lets the
// loops go on, and one run can report the misfits of many combinations.
void ExpectFits(const std::string& what) {
    const auto issues = platform::LayoutCheck::Run();
    EXPECT_TRUE(issues.empty()) << what << ":\n" << platform::LayoutCheck::Describe(issues);
}

// Every tutorial message with its hand, in every shipped language at 16:9 and at 2.17:1 (the
// hands also flipped), worded for each device: no text overflows or leaves the screen, nothing
// covers a button, and no hint's zone lies under the pause button.
TEST(TutorialLayoutTest, TheTutorialMessagesAndHintsFitInEveryLanguageAndShape) {
    auto read = LevelFileReader::ReadText(kLevel, "TutorialLayout.json");
    ASSERT_TRUE(read.level) << read.error;
    testsupport::TempFolder folder("quillibar-tutorial-layout");
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        // The hook below dereferences code, so a table whose name is no known language must stop
        // the test here.
        ASSERT_TRUE(code) << stem;
        ++languages;
        // With 12 languages, 2 shapes and 2 flip settings this makes 48 attempts, and 5 regions
        // with 4 devices give each of them 20 layout checks.
        for (const auto& [width, height] : scenariotest::kLayoutShapes)
            for (bool flip : {false, true}) {
                AttemptRunner::Options options;
                options.dataDir = folder.Path();
                options.screenWidth = width;
                options.screenHeight = height;
                // Runs before the scenes load, so texts and hints come up with this language and
                // flip from the start.
                options.beforeScenes = [code, flip](platform::Application&) {
                    VXLocalization::LocalizationManager::SetLanguageOverride(*code);
                    LocalSettings::SetFlipControls(flip);
                };
                AttemptRunner attempt(options, *read.level);
                ASSERT_TRUE(attempt.Begin()) << attempt.Error();
                platform::HeadlessRunner frames(attempt.App());
                frames.Step(20);  // the HUD has come in
                // Where the pause button rests while the level plays.
                const platform::Rect pause = CoreManagers::Instance()
                                                 ->GetHUDManager()
                                                 ->PauseButton()
                                                 ->GetGameObject()
                                                 .GetComponent<platform::RectTransform>()
                                                 ->ScreenRect();
                // The pause button's place is read above, before pausing, since it is wanted as
                // during play. Paused, the player stays in the region it is put into while the
                // frames run.
                TimeManager::Instance()->SetPause(true);
                const IntroTutorial* intro = platform::FindObjectOfType<IntroTutorial>();
                ASSERT_NE(intro, nullptr);
                // Each value is a region's x plus half its width of 6, so 10 gives 13; a change to
                // the regions in kLevel has to be followed here.
                for (float x : {13.0f, 23.0f, 33.0f, 43.0f, 53.0f}) {
                    MainGameParts::Instance()->PlayerRigidbody2D()->SetPosition({x, 1.1f});
                    for (scenariotest::DeviceEnum device : scenariotest::kDevices) {
                        // The devices come in a fixed order that starts over at the next region,
                        // so every press after the first is a change of device: touch follows the
                        // shaped controller.
                        scenariotest::QueueTakeUp(device);
                        frames.Step(50);  // the check, the message's fade and the hint's cross-fade
                        ASSERT_NE(intro->LastRegion(), nullptr) << x;
                        const std::string what = intro->LastRegion()->ID() + " by " +
                                                 scenariotest::DeviceName(device) + ", " +
                                                 Where(name, width, height, flip);
                        // The message keys in kLevel all begin with "Tutorial", so finding that
                        // word is taken to mean that the key came back instead of a text. A
                        // translation containing it would fail as well.
                        const std::string& message = intro->LastRegion()->LocalizedText(intro->Wording());
                        EXPECT_EQ(message.find("Tutorial"), std::string::npos)
                            << what << ": no text for " << message;
                        ExpectFits(what);
                    }
                    // Checked once per region, after the last device. The zone is the child's
                    // rectangle, not that of the whole side, and is compared with the pause button
                    // in screen coordinates.
                    TutorialHUDManager& hud = *TutorialHUDManager::Instance();
                    for (platform::RectTransform* side : {hud.JumpSide(), hud.SwitchSide()}) {
                        const platform::Rect zone = side->GetTransform()
                                                        .Find("Zone")
                                                        ->GetGameObject()
                                                        .GetComponent<platform::RectTransform>()
                                                        ->ScreenRect();
                        EXPECT_FALSE(zone.Overlaps(pause))
                            << side->GetGameObject().Name() << " zone, " << Where(name, width, height, flip);
                    }
                }
            }
    }
    // Without this count an empty tables folder would pass with nothing checked. Adding a language
    // means raising it.
    EXPECT_EQ(languages, 12);
}

// The demo's start prompt, as it reads on the screen.
std::string PromptText() {
    // Finds the demo anew on each call, because loading a scene replaces it. The bracketed results
    // turn a missing demo or label into a readable mismatch.
    const DemoMenuManager* demo = platform::FindObjectOfType<DemoMenuManager>();
    if (!demo) return "(no demo)";
    const platform::Text* label = demo->PressAnyKey()->GetComponentInChildren<platform::Text>();
    return label ? label->GetText() : "(no prompt)";
}

// The kiosk demo's screen (with the previous best time shown, then with the operator's menu
// open), the phone demo's and the beta test's, in every shipped language at both shapes.
TEST(TutorialLayoutTest, TheDemoAndBetatestScreensFitInEveryLanguageAndShape) {
    testing::TestFolder folder("demo-layout");
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            const std::string where = Where(name, width, height);
            testing::MenuGame game(folder.path, "", width, height, *code);
            // A best time has to be on record before the demo scene loads, so that it has a
            // previous time to show and the layout check covers that text.
            GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
                0, 7, std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, 29.92f));
            game.Load(BuildMode::kDemoSceneName);
            game.Seconds(0.6);
            const DemoMenuManager* demo = platform::FindObjectOfType<DemoMenuManager>();
            ASSERT_NE(demo, nullptr);
            ASSERT_TRUE(demo->PrevBestTimeText() && demo->PrevBestTimeText()->Enabled()) << where;
            EXPECT_EQ(PromptText(), VXLocalization::LocalizationManager::LocalizedString("DemoPressAnyKey"));
            ExpectFits("Demo, " + where);
            game.Key(platform::KeyCodeEnum::Tab);
            game.Seconds(0.3);
            ASSERT_TRUE(demo->HiddenMenuShown()) << where;
            ExpectFits("Demo with the operator's menu, " + where);

            // A phone's demo asks for a tap, not a key.
            game.Load(BuildMode::kMobileDemoSceneName);
            game.Seconds(0.6);
            // demo belongs to the scene just replaced and isn't used from here on; PromptText
            // looks up the new one.
            const std::string prompt = PromptText();
            EXPECT_EQ(prompt, VXLocalization::LocalizationManager::LocalizedString("DemoTapToPlay")) << where;
            // Also demands that the two prompts differ in this language; with equal texts the
            // check above couldn't tell which was shown.
            EXPECT_NE(prompt, VXLocalization::LocalizationManager::LocalizedString("DemoPressAnyKey"))
                << where;
            ExpectFits("MobileDemo, " + where);

            game.Load(BuildMode::kBetatestSceneName);
            game.Seconds(0.6);
            ExpectFits("Betatest, " + where);
        }
    }
}

}  // namespace
}  // namespace game
