#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/BuildMode.h"
#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/LocalSettings.h"
#include "game/demo/DemoMenuManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/TutorialRegion.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "scenario/MenuGame.h"
#include "scenario/ShippedLanguages.h"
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

std::string Where(const std::string& language, int width, int height, bool flip = false) {
    return language + " at " + std::to_string(width) + "x" + std::to_string(height) +
           (flip ? ", flipped" : "");
}

void ExpectFits(const std::string& what) {
    const auto issues = platform::LayoutCheck::Run();
    EXPECT_TRUE(issues.empty()) << what << ":\n" << platform::LayoutCheck::Describe(issues);
}

// Every tutorial message with its hand, in every shipped language at 16:9 and at 2.17:1 (the
// hands also flipped): no text overflows or leaves the screen, and nothing covers a button.
TEST(TutorialLayoutTest, TheTutorialMessagesAndHintsFitInEveryLanguageAndShape) {
    auto read = LevelFileReader::ReadText(kLevel, "TutorialLayout.json");
    ASSERT_TRUE(read.level) << read.error;
    testsupport::TempFolder folder("quillibar-tutorial-layout");
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        ++languages;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            const bool flip = width > 2000;
            AttemptRunner::Options options;
            options.dataDir = folder.Path();
            options.screenWidth = width;
            options.screenHeight = height;
            options.beforeScenes = [code, flip](platform::Application&) {
                VXLocalization::LocalizationManager::SetLanguageOverride(*code);
                LocalSettings::SetFlipControls(flip);
            };
            AttemptRunner attempt(options, *read.level);
            ASSERT_TRUE(attempt.Begin()) << attempt.Error();
            platform::HeadlessRunner frames(attempt.App());
            frames.Step(2);
            TimeManager::Instance()->SetPause(true);
            const IntroTutorial* intro = platform::FindObjectOfType<IntroTutorial>();
            ASSERT_NE(intro, nullptr);
            for (float x : {13.0f, 23.0f, 33.0f, 43.0f, 53.0f}) {
                MainGameParts::Instance()->PlayerRigidbody2D()->SetPosition({x, 1.1f});
                frames.Step(50);  // the check, the message's fade and the hint's cross-fade
                ASSERT_NE(intro->LastRegion(), nullptr) << x;
                ExpectFits(intro->LastRegion()->ID() + ", " + Where(name, width, height, flip));
            }
        }
    }
    EXPECT_EQ(languages, 12);
}

// The kiosk demo's screen (with the previous best time shown, then with the operator's menu
// open) and the beta test's, in every shipped language at both shapes.
TEST(TutorialLayoutTest, TheDemoAndBetatestScreensFitInEveryLanguageAndShape) {
    testing::TestFolder folder("demo-layout");
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            const std::string where = Where(name, width, height);
            testing::MenuGame game(folder.path, "", width, height, *code);
            GameDataManager::Instance()->SetLevelDynamicDataForCurrentPlayer(
                0, 7, std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, 29.92f));
            game.Load(BuildMode::kDemoSceneName);
            game.Seconds(0.6);
            const DemoMenuManager* demo = platform::FindObjectOfType<DemoMenuManager>();
            ASSERT_NE(demo, nullptr);
            ASSERT_TRUE(demo->PrevBestTimeText() && demo->PrevBestTimeText()->Enabled()) << where;
            ExpectFits("Demo, " + where);
            game.Key(platform::KeyCodeEnum::Tab);
            game.Seconds(0.3);
            ASSERT_TRUE(demo->HiddenMenuShown()) << where;
            ExpectFits("Demo with the operator's menu, " + where);

            game.Load(BuildMode::kBetatestSceneName);
            game.Seconds(0.6);
            ExpectFits("Betatest, " + where);
        }
    }
}

}  // namespace
}  // namespace game
