/*
 * Plays one real run to the end, copies its two files into a picture folder, then opens a windowed
 * application on that folder and walks it through the screens. A scene is reached in a fixed
 * order: Setup stores what to show, LoadScene opens it, some frames run, and then its manager is
 * looked up and the window pictured. The checks count pixels inside the screen rectangles of
 * chosen objects. One application, window and set of player data serve the whole walk, so records
 * written for an early screen still stand for the later ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/level/Replay.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/HintMenuManager.h"
#include "game/menus/HintMenuSetup.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WatchBestRunPanelButton.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"
#include "support/TempFolder.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;
using menutest::FindInBranch;

namespace {

// The name goes into file names and into the test's own name, so it keeps to letters and digits:
// 1562 / 720 is about 2.17, written "217x100".
struct Shape {
    int width, height;
    const char* name;
};

using Param = std::tuple<VXLocalization::LanguageCode, Shape>;

// The fifth constructor argument stays false here, so no record in this test claims that
// objective. Progress runs from 0 to 1, and an unfinished record is given a time of 0.
std::shared_ptr<const LevelDynamicData> Record(bool finished, float progress, bool coins, bool crystals,
                                               float time) {
    return std::make_shared<const LevelDynamicData>(finished, progress, coins, crystals, false, time);
}

// The object must have a RectTransform, as the result of GetComponent is used without a check.
Rect RectOf(const GameObject& object) { return object.GetComponent<RectTransform>()->ScreenRect(); }

// The level screens drawn in a window, in English and Japanese at 16:9 and 2.17:1: the level
// selection with a finished level in front, a locked one, one with a kept best run, an alert, the
// hint screen and the level-complete screen; the texts a player reads carry ink.
// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class LevelScreensScreenshotTest : public ::testing::TestWithParam<Param> {};

TEST_P(LevelScreensScreenshotTest, TheLevelScreensShowOnScreen) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const auto [language, shape] = GetParam();
    const std::string tag = std::string(VXLocalization::LanguageCodeName(language)) + "-" + shape.name;
    // The tag is part of the folder's name, which keeps the pictures and data of one language and
    // shape apart from another's.
    const auto folder = testsupport::MakeTempFolder("quillibar-level-shots-" + tag);
    {
        // A kept best run of level 1-6, for its panel's "watch best run"; only the run's pair of
        // files goes into the folder of the pictures.
        const auto played = testsupport::MakeTempFolder("quillibar-level-shots-run-" + tag);
        AttemptRunner::Options options;
        options.dataDir = played.string();
        {
            // Indexes count from 0 and file names from 1, so world 0, level 5 is W0L06. The inner
            // scope ends the runner, and the application it holds, before its files are copied and
            // before the windowed application is made.
            AttemptRunner keep(options, 0, 5);
            ASSERT_TRUE(keep.Begin()) << keep.Error();
            auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L06.replay");
            ASSERT_TRUE(replay.replay) << replay.error;
            keep.Play(*replay.replay);
            // Only a finished attempt will do, since the watch button further down depends on a
            // run kept here.
            ASSERT_EQ(keep.Run().outcome, AttemptResult::OutcomeEnum::Finished);
        }
        for (const char* file : {"BestRun-W0L06.replay", "BestRun-W0L06.track"})
            std::filesystem::copy_file(played / file, folder / file);
        std::filesystem::remove_all(played);
    }
    {
        Application app(ApplicationConfig{
            .seed = 0, .screenWidth = shape.width, .screenHeight = shape.height, .echoLog = false});
        // Language and paths are set before the modules are installed and the first scene loads,
        // so the game starts in the right language and on the folder that holds the copied run.
        VXLocalization::LocalizationManager::SetLanguageOverride(language);
        DataPaths::SetPersistentDataPath(folder.string());
        DataPaths::SetSettingsPath(folder.string());
        InstallGameModules(app);
        std::string error;
        Window* window = testsupport::OpenTestWindow(app, shape.width, shape.height, &error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        RegisterGameScenes(app);
        auto run = [&](int frames) { testsupport::RunWindowFrames(app, *window, frames); };
        auto shoot = [&](const std::string& name) {
            return testsupport::ShootWindow(app, *window, folder / (name + "-" + tag + ".png"));
        };
        const Color panel{0.133f, 0.169f, 0.271f, 1};
        // InkPixels counts the pixels that differ from the given background by more than the
        // tolerance. A missing object counts as 0, so the expectation fails with its message
        // instead of the test crashing on a null pointer.
        auto ink = [&](const Screenshot::Image& image, const GameObject* object, Color background) {
            return object ? testsupport::InkPixels(image, RectOf(*object), background, 0.25f) : 0;
        };

        GameDataManager& data = *GameDataManager::Instance();
        // With equal current and presented records the selection has no new finish to play out, so
        // its input is on after the short fixed wait. A difference between the two would start the
        // first-finish show.
        auto both = [&](int level, std::shared_ptr<const LevelDynamicData> record) {
            data.SetLevelDynamicDataForCurrentPlayer(0, level, record);
            data.SetPresentedLevelDynamicDataForCurrentPlayer(0, level, record);
        };
        both(0, Record(true, 1, false, false, 27));
        both(1, Record(true, 1, false, false, 31));
        // This is the only record with objectives: its coins and crystals make 2 completed. Level
        // index 4 asks for 3, so it is still locked when the next visit puts it in front.
        both(2, Record(true, 1, true, true, 31.72f));
        both(3, Record(false, 0.45f, false, false, 0));
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, 0, 2, false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        run(40);
        LevelSelectionManager* selection = FindObjectOfType<LevelSelectionManager>();
        ASSERT_NE(selection, nullptr);
        // Input being on proves that 40 frames were enough for the intro, so the picture shows the
        // row at rest.
        ASSERT_TRUE(selection->InputOn());
        const Screenshot::Image row = shoot("level-selection");
        LevelPanel& front = *selection->LevelPanels().at(2).Get();
        EXPECT_GT(ink(row, FindInBranch(front.GetTransform(), "Name"), panel), 200) << "the level's name";
        EXPECT_GT(ink(row, FindInBranch(front.GetTransform(), "Time"), panel), 200) << "the best time";

        // A locked level: its lock where Play would be, nothing bright under it.
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 4, false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        run(40);
        // The scene was loaded anew, so the manager found earlier belongs to the old one and has
        // to be looked up again.
        selection = FindObjectOfType<LevelSelectionManager>();
        ASSERT_TRUE(selection && selection->InputOn());
        const Screenshot::Image lockedRow = shoot("level-selection-locked");
        LevelPanel& locked = *selection->LevelPanels().at(4).Get();
        ASSERT_EQ(locked.LevelState(), LevelPanel::LevelStateEnum::Locked);
        // The buttons sit on a strip of another colour than the panel. Measured against the panel
        // colour, the strip itself would count as ink.
        const Color buttonRow{0.176f, 0.220f, 0.345f, 1};
        GameObject* lockButton = FindInBranch(locked.GetTransform(), "LockedButton");
        EXPECT_GT(ink(lockedRow, FindInBranch(lockButton->GetTransform(), "Icon"), buttonRow), 100)
            << "the lock";
        const Color accent{0.310f, 0.765f, 0.969f, 1};
        const Rect lockRect = RectOf(*lockButton);
        // Each edge is cut to a whole pixel before subtracting, which is not the same as cutting
        // the height. Edges at 10.6 and 50.4 give 50 - 10 = 40 rows, while the height of 39.8
        // would give 39.
        const int area = (static_cast<int>(lockRect.YMax()) - static_cast<int>(lockRect.y)) *
                         (static_cast<int>(lockRect.XMax()) - static_cast<int>(lockRect.x));
        // Here the "background" is the accent colour itself, so the count equals the full area
        // only if not a single pixel in the rectangle comes near that colour.
        EXPECT_EQ(testsupport::InkPixels(lockedRow, lockRect, accent, 0.2f), area)
            << "no Play colour where the lock is";

        // Level 1-6, finished with its kept run: "watch best run" beside Play.
        both(4, Record(true, 1, false, false, 33.5f));
        // The kept run alone does not make a finished panel: the level's record is written as
        // finished too, and level 4 before it.
        both(5, Record(true, 1, false, false, 26.34f));
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, 0, 5, false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        run(40);
        selection = FindObjectOfType<LevelSelectionManager>();
        ASSERT_TRUE(selection && selection->InputOn());
        const Screenshot::Image watchRow = shoot("level-selection-watch");
        auto* watch = selection->LevelPanels().at(5)->GetGameObject().GetComponent<WatchBestRunPanelButton>();
        ASSERT_TRUE(watch && watch->Offered());
        EXPECT_GT(ink(watchRow, FindInBranch(watch->GetButton()->GetTransform(), "Icon"), buttonRow), 100)
            << "the watch button's picture";
        // Selecting the button directly gives its selected look without any key presses. The
        // selection then goes back to the manager's object, so the button is no longer the
        // selected one when the alert opens.
        EventSystem::Current()->SetSelectedGameObject(&watch->GetButton()->GetGameObject());
        run(10);
        shoot("level-selection-watch-selected");
        EventSystem::Current()->SetSelectedGameObject(&selection->GetGameObject());

        // The choice is made by a direct call, with no page turned to level index 6. The completed
        // objectives still number 2, as the records added for levels 4 and 5 have none.
        selection->ChooseLevel(6);  // needs more quills
        run(20);
        SimpleAlertController& alert = *selection->GetParts().needQuillibarsToUnlockAlert;
        ASSERT_TRUE(alert.IsShown());
        const Screenshot::Image alerted = shoot("level-selection-alert");
        EXPECT_GT(ink(alerted, FindInBranch(alert.GetTransform(), "Message"), panel), 400)
            << "the alert's text";

        // The hint scene is opened directly, without starting a level. The second argument names
        // the level scene that its OK button would lead to.
        HintMenuSetup::Setup(HintsManager::HintsEnum::SpeedUpPickups, "W0L03");
        GameScenesManager::LoadScene(GameScenesManager::kHintMenuSceneName);
        run(30);
        HintMenuManager* hint = FindObjectOfType<HintMenuManager>();
        ASSERT_NE(hint, nullptr);
        const Screenshot::Image hinted = shoot("hint");
        GameObject* speedUp = FindInBranch(hint->GetTransform(), "SpeedUpPickupsHint");
        EXPECT_GT(ink(hinted, FindInBranch(speedUp->GetTransform(), "Text"), panel), 800)
            << "the hint's text";

        // A slower finish than a gold best (no next medal), then a first finish with a next medal.
        for (bool first : {false, true}) {
            auto old = first ? Record(false, 0.5f, false, false, 0) : Record(true, 1, true, false, 27.9f);
            // The store gets the best result after the finish, while the record from before it is
            // handed to Setup separately. In the slower case 29.4 does not beat 27.9, so the best
            // stays 27.9; in the first finish 29.4 becomes the best.
            data.SetLevelDynamicDataForCurrentPlayer(0, 3,
                                                     Record(true, 1, true, true, first ? 29.4f : 27.9f));
            LevelCompleteSetup::Setup(0, 3, 29.4f, 20, 20, 2, 2, old);
            GameScenesManager::LoadScene(GameScenesManager::LevelCompleteSceneName());
            run(260);
            LevelCompleteController* complete = FindObjectOfType<LevelCompleteController>();
            ASSERT_NE(complete, nullptr);
            // Each pass has its own picture name, as the second would otherwise overwrite the
            // first.
            const Screenshot::Image done = shoot(first ? "level-complete-first" : "level-complete");
            EXPECT_GT(ink(done, &complete->GetParts().timeText->GetGameObject(), panel), 800) << "the time";
            EXPECT_GT(ink(done, FindInBranch(complete->GetTransform(), "ContinueButton"), panel), 400)
                << "Continue";
        }
    }
    // The folder goes only after the scope above has closed the application that keeps its data
    // there.
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, LevelScreensScreenshotTest,
    ::testing::Combine(::testing::Values(VXLocalization::LanguageCode::EN, VXLocalization::LanguageCode::JA),
                       ::testing::Values(Shape{1280, 720, "16x9"}, Shape{1562, 720, "217x100"})),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, hence the
        // underscore here where the file tag has a hyphen. Two languages by two shapes give four
        // distinct names.
        return std::string(VXLocalization::LanguageCodeName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

}  // namespace
