/*
 * Takes the game through its menus in a real window and checks the pictures by counting pixels, so
 * a blank or misplaced screen fails without any stored reference image. A run loads one scene
 * after another, lets a set number of frames pass so the screen reaches the wanted moment, shoots
 * it, then measures colour in a region looked up by element name. The saved progress is edited
 * between scenes to steer what the world selection shows. Settings and progress live in a fresh
 * temporary folder, so runs don't influence each other.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "MenuApp.h"
#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/SettingsMenuManager.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WorldSelectionManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;
using menutest::FindInBranch;

namespace {

struct Shape {
    int width, height;
    // Ends up in both picture file names and test names, and GoogleTest accepts just letters,
    // digits and underscores there, hence "16x9" and not "16:9".
    const char* name;
};
using Param = std::tuple<VXLocalization::LanguageCode, Shape>;

// The element `name` under the element `under` (both by name).
GameObject* FindNamed(const std::string& under, const std::string& name) {
    // The first element called `under` decides: if `name` isn't in its branch the result is null,
    // even when a later element of the same name would hold it.
    for (RectTransform* rect : FindObjectsOfType<RectTransform>(true))
        if (rect->GetGameObject().Name() == under)
            return FindInBranch(rect->GetGameObject().GetTransform(), name);
    return nullptr;
}

// The screens of the way in drawn in a window, in English and Japanese at 16:9 and 2.17:1: the
// main menu with its runner, the settings with the reset dialogue open, the world selection with
// a lock opening and with the recommendation; what a player reads carries ink.
// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class MenuScreenshotTest : public ::testing::TestWithParam<Param> {};

TEST_P(MenuScreenshotTest, TheMenusShowOnScreen) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const auto [language, shape] = GetParam();
    const std::string tag = std::string(VXLocalization::LanguageCodeName(language)) + "-" + shape.name;
    // A writable array and not a string literal, since mkdtemp replaces the X's in place with the
    // name it made.
    char pattern[] = "/tmp/quillibar-menu-shots-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    {
        // The application lives in an inner scope so that it is gone before the folder it writes
        // to is removed.
        Application app(ApplicationConfig{.screenWidth = shape.width, .screenHeight = shape.height});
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
        const Color background{0.086f, 0.110f, 0.180f, 1}, panel{0.133f, 0.169f, 0.271f, 1};
        // A missing element gives -1, which fails the EXPECT_GT checks below with a message
        // instead of dereferencing null. The rectangle is read from the live element, so measure
        // before running more frames. The ground is the colour behind the text: the page for the
        // title, the panel for dialogue text.
        auto ink = [](const Screenshot::Image& image, const char* under, const char* name, Color ground) {
            GameObject* object = FindNamed(under, name);
            return object ? testsupport::InkPixels(image, object->GetComponent<RectTransform>()->ScreenRect(),
                                                   ground, 0.25f)
                          : -1;
        };

        GameScenesManager::LoadScene(GameScenesManager::kMainMenuSceneName);
        run(40);
        const Screenshot::Image menu = shoot("main-menu");
        int red = 0;
        for (int y = 0; y < menu.height; ++y)
            for (int x = menu.width / 2; x < menu.width; ++x) {
                const Color c = menu.Pixel(x, y);
                // The limits on green and blue keep white and yellow pixels out, which are just as
                // strong in red.
                red += c.r > 0.6f && c.g < 0.45f && c.b < 0.4f ? 1 : 0;
            }
        // The bound grows with the window: 7200 pixels at a height of 720.
        EXPECT_GT(red, shape.height * 10) << "the red runner stands at the right";
        EXPECT_GT(ink(menu, "TitleBlock", "Name", background), 1000) << "the title";

        GameScenesManager::LoadScene(GameScenesManager::kSettingsSceneName);
        run(25);
        FindObjectOfType<SettingsMenuManager>()->ResetProgressButtonPressed();
        run(20);
        const Screenshot::Image dialogue = shoot("settings-reset");
        EXPECT_GT(ink(dialogue, "Dialogue", "Question", panel), 400) << "the question";

        // World 1 opening its lock, then the recommendation for the Halloween world.
        GameDataManager& data = *GameDataManager::Instance();
        // The stored record is replaced by a finished copy of itself, which must happen before the
        // world selection loads and looks for a lock to open.
        data.SetLevelDynamicDataForCurrentPlayer(0, 12,
                                                 LevelDynamicData::LevelDynamicDataWithFinished(
                                                     *data.LevelDynamicDataForCurrentPlayer(0, 12), true));
        data.WorldDynamicDataForCurrenctPlayer(2).MarkUnlockWasShown();
        GameScenesManager::LoadScene(GameScenesManager::kWorldSelectionSceneName);
        run(22);
        // Taken part way through the opening for a person to look at; nothing is measured in it.
        // The 60 frames after it let the opening finish before a button is pressed.
        shoot("world-unlock");
        run(60);
        // Puts level 12 back to a default, unfinished record, so that choosing world 2 brings up
        // the recommendation.
        data.SetLevelDynamicDataForCurrentPlayer(0, 12, std::make_shared<const LevelDynamicData>());
        FindObjectOfType<WorldSelectionManager>()->WorldButtonPressed(2);
        run(20);
        const Screenshot::Image alert = shoot("world-recommendation");
        EXPECT_GT(ink(alert, "RecommendationAlert", "Message", panel), 400) << "the recommendation";
    }
    std::filesystem::remove_all(folder);
}

// Two languages by two shapes make four tests; 1562 / 720 is about 2.17.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndShapes, MenuScreenshotTest,
    ::testing::Combine(::testing::Values(VXLocalization::LanguageCode::EN, VXLocalization::LanguageCode::JA),
                       ::testing::Values(Shape{1280, 720, "16x9"}, Shape{1562, 720, "217x100"})),
    [](const auto& info) {
        return std::string(VXLocalization::LanguageCodeName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

}  // namespace
