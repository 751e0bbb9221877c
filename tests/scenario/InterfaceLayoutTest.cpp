/*
 * Starts a fresh headless attempt on a small built-in level for each pair of shipped language and
 * screen shape, and runs the layout check on it twice, first with the HUD running and then with
 * the pause menu open. Each attempt ends with its loop pass, while the data folder is shared by
 * them all and removed at the end. An empty issue list is a pass; otherwise the trace names the
 * language and shape.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/flow/CoreManagers.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/PauseManager.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/level/LevelFileReader.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/PauseMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/ui/LayoutCheck.h"
#include "scenario/ShippedLanguages.h"
#include "scenes/AttemptRunner.h"

using namespace game;

namespace {

// The HUD while running (with a three-digit clock and both boost bars up) and the pause menu,
// in every shipped language at 16:9 and at 2.17:1: no text overflows or leaves the screen, and
// no button is covered.
TEST(InterfaceLayoutTest, TheHUDAndThePauseMenuFitInEveryLanguageAndShape) {
    // With pos as the centre, the ground spans x from -5 to 305 with its top at y 1, so it lies
    // under both the start at x 0 and the finish at x 300.
    const char* level = R"({ "format": 1, "scene": "Layout", "playerStart": [0, 1],
      "finish": { "pos": [300, 3], "size": [1, 6] },
      "objects": [ { "type": "ground", "tag": "BlueGround", "pos": [150, 0.5], "size": [310, 1] },
                   { "type": "coin", "pos": [100, 1.5] }, { "type": "crystal", "pos": [120, 1.5] } ] })";
    auto read = LevelFileReader::ReadText(level, "Layout.json");
    ASSERT_TRUE(read.level) << read.error;
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-layout-check-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        // The code is optional and is dereferenced below, so a language without one has to stop
        // the test here.
        ASSERT_TRUE(code) << stem;
        ++languages;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            SCOPED_TRACE(stem + " at " + std::to_string(width) + "x" + std::to_string(height));
            AttemptRunner::Options options;
            options.dataDir = folder.string();
            options.screenWidth = width;
            options.screenHeight = height;
            // The override is set before the level loads, so its interface is built in that
            // language from the start. The lambda keeps its own copy of the code.
            options.beforeLoad = [code](platform::Application&) {
                VXLocalization::LocalizationManager::SetLanguageOverride(*code);
            };
            AttemptRunner attempt(options, *read.level);
            ASSERT_TRUE(attempt.Begin()) << attempt.Error();
            ASSERT_EQ(VXLocalization::LocalizationManager::CurrentLanguageCode(), *code);
            platform::HeadlessRunner frames(attempt.App());
            TimeManager::Instance()->SetLevelStartTimeHack();
            SpeedUpPickupPlayerBoost* boost =
                MainGameParts::Instance()->PlayerObject()->GetComponent<SpeedUpPickupPlayerBoost>();
            ASSERT_NE(boost, nullptr);
            boost->SkatingDidStartEvent.Invoke();
            boost->SlowMotionDidStartEvent.Invoke();
            frames.Step(40);
            auto issues = platform::LayoutCheck::Run();
            EXPECT_TRUE(issues.empty()) << "running:\n" << platform::LayoutCheck::Describe(issues);

            CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressed();
            frames.Step(30);
            // Without this check, a menu that failed to open would let the second layout check
            // pass on the HUD alone.
            ASSERT_TRUE(CoreManagers::Instance()->GetPauseManager()->GetPauseMenuManager()->MenuShown());
            issues = platform::LayoutCheck::Run();
            EXPECT_TRUE(issues.empty()) << "paused:\n" << platform::LayoutCheck::Describe(issues);
        }
    }
    // Guards the loop itself: with an empty or shortened language list the checks above would pass
    // without covering everything. Adding a language means raising this number.
    EXPECT_EQ(languages, 12);
    std::filesystem::remove_all(folder);
}

}  // namespace
