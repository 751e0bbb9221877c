/*
 * Runs the layout check over the level screens for each pairing of shipped language and window
 * shape. Every pairing gets its own app, with the language set and player records stored before
 * the first screen opens. Each screen is then prepared through its Setup call, loaded, given time
 * to settle and checked. The alerts are checked on the level selection that was opened last, so
 * they have to come before the hint scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/SimpleAlertController.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/ui/LayoutCheck.h"
#include "scenario/ShippedLanguages.h"

using namespace game;
using menutest::MenuApp;

namespace {

// Builds a read-only record, so one object can be shared by several stores. The fifth constructor
// argument is the same for all records here.
std::shared_ptr<const LevelDynamicData> Record(bool finished, float progress, bool coins, bool crystals,
                                               float time) {
    return std::make_shared<const LevelDynamicData>(finished, progress, coins, crystals, false, time);
}

// Reports problems without stopping, so one run lists the faulty screens of all languages and
// shapes.
void ExpectClean(const char* what) {
    const auto issues = platform::LayoutCheck::Run();
    EXPECT_TRUE(issues.empty()) << what << ":\n" << platform::LayoutCheck::Describe(issues);
}

// The level selection (every kind of card, each alert), the hint screen with each hint and the
// level-complete screen, in every shipped language at 16:9 and at 2.17:1: no text overflows or
// leaves the screen, no button is covered.
TEST(LevelScreensLayoutTest, TheLevelScreensFitInEveryLanguageAndShape) {
    // Counted so that the test cannot pass on an empty or shortened language list; a newly shipped
    // language means raising the number at the end.
    int languages = 0;
    for (const auto& [stem, name, code] : scenariotest::ShippedLanguages()) {
        ASSERT_TRUE(code) << stem;
        ++languages;
        for (const auto& [width, height] : scenariotest::kLayoutShapes) {
            SCOPED_TRACE(stem + " at " + std::to_string(width) + "x" + std::to_string(height));
            MenuApp menu("layout-" + stem + std::to_string(width), width, height);
            VXLocalization::LocalizationManager::SetLanguageOverride(*code);
            GameDataManager& data = menu.Data();
            // Stores the same record as the current and as the presented one, so that the two
            // agree when the level selection opens.
            auto both = [&](int level, std::shared_ptr<const LevelDynamicData> record) {
                data.SetLevelDynamicDataForCurrentPlayer(0, level, record);
                data.SetPresentedLevelDynamicDataForCurrentPlayer(0, level, record);
            };
            // Levels 0 and 1 are finished without their extras, level 2 has coins and crystals
            // too, and level 3 stopped at 0.4. Level 4 gets no record here.
            both(0, Record(true, 1, false, false, 27));
            both(1, Record(true, 1, false, false, 31));
            both(2, Record(true, 1, true, true, 83.25f));
            both(3, Record(false, 0.4f, false, false, 0));

            // Level indices start at 0, while the failure message counts from 1.
            for (int level : {0, 2, 3, 4}) {
                LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, level, false);
                GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
                platform::Ref<LevelSelectionManager> selection =
                    platform::FindObjectOfType<LevelSelectionManager>();
                // The reference is tested before InputOn is asked, so a missing manager counts as
                // not ready yet.
                ASSERT_TRUE(menu.RunUntil([&] { return selection && selection->InputOn(); }, 100));
                menu.Step(2);
                ExpectClean(("level selection on level " + std::to_string(level + 1)).c_str());
            }
            const LevelSelectionManager::Parts& parts =
                platform::FindObjectOfType<LevelSelectionManager>()->GetParts();
            for (SimpleAlertController* alert :
                 {parts.quillibarsCountAlert, parts.needQuillibarsToUnlockAlert, parts.simpleUnlockAlert,
                  parts.loadFailedAlert}) {
                alert->ShowAlert();
                // The wait lets the alert appear before it is checked; the one after hiding it
                // keeps it out of the next alert's check.
                menu.Seconds(0.4);
                ExpectClean(alert->GetGameObject().Name().c_str());
                alert->HideAlert();
                menu.Seconds(0.4);
            }

            for (auto hint :
                 {HintsManager::HintsEnum::SpeedUpPickups, HintsManager::HintsEnum::LateColorSwitch}) {
                HintMenuSetup::Setup(hint, "W0L03");
                GameScenesManager::LoadScene(GameScenesManager::kHintMenuSceneName);
                menu.Seconds(0.6);
                ExpectClean("hint");
            }

            // A slower finish than the best, with the next medal to aim for, and a first finish.
            for (bool first : {false, true}) {
                // For the first finish the old record is unfinished at 0.5 and the new best is
                // this run's 36 seconds. Otherwise the old best of 33.5 stays stored, since 36 is
                // slower.
                auto old = first ? Record(false, 0.5f, false, false, 0) : Record(true, 1, true, false, 33.5f);
                data.SetLevelDynamicDataForCurrentPlayer(0, 4,
                                                         Record(true, 1, true, true, first ? 36.0f : 33.5f));
                LevelCompleteSetup::Setup(0, 4, 36.0f, 20, 20, 2, 2, old);
                GameScenesManager::LoadScene(GameScenesManager::LevelCompleteSceneName());
                ASSERT_TRUE(
                    menu.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 5));
                // The layout is checked five seconds in, not on the frame in which the controller
                // first exists.
                menu.Seconds(5.0);
                ExpectClean(first ? "level complete, first finish" : "level complete");
            }
        }
    }
    EXPECT_EQ(languages, 12);
}

}  // namespace
