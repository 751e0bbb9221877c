#include <gtest/gtest.h>

#include <string>

#include "game/localization/LanguageCode.h"
#include "game/menus/SettingsMenuManager.h"
#include "platform/ui/LayoutCheck.h"
#include "scenario/MenuGame.h"
#include "scenario/ShippedLanguages.h"

namespace game {
namespace {

using testing::MenuGame;
using testing::TestFolder;

// Every screen of the way in, in every shipped language at 16:9 and at 2.17:1: no text
// overflows or leaves the screen, and no button is covered (the settings also with the reset
// dialogue open, the world selection with an alert).
TEST(MenuLayoutTest, TheMenuScreensFitInEveryLanguageAndShape) {
    TestFolder folder("menu-layout");
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        ++languages;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            const std::string where = name + " at " + std::to_string(width) + "x" + std::to_string(height);
            MenuGame game(folder.path, "Intro", width, height, *code);
            game.Seconds(1.5);
            auto check = [&where](const std::string& screen) {
                const auto issues = platform::LayoutCheck::Run();
                EXPECT_TRUE(issues.empty()) << screen << ", " << where << ":\n"
                                            << platform::LayoutCheck::Describe(issues);
            };
            check("Intro");
            for (const char* screen : {"MainMenu", "Settings", "Credits", "Help", "WorldSelection"}) {
                GameScenesManager::LoadScene(screen);
                game.Seconds(0.6);
                check(screen);
            }
            GameScenesManager::LoadScene("Settings");
            game.Seconds(0.2);
            platform::FindObjectOfType<SettingsMenuManager>()->ResetProgressButtonPressed();
            game.Seconds(0.5);
            check("Settings with the reset dialogue");
            GameScenesManager::LoadScene("WorldSelection");
            game.Seconds(0.6);
            game.Tap("QuillibarCount");
            game.Seconds(0.5);
            check("WorldSelection with the count's alert");
        }
    }
    EXPECT_EQ(languages, 12);
}

}  // namespace
}  // namespace game
