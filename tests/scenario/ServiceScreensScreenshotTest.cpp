/*
 * Draws the games service's screens, the consent window and the game's leaderboard blocks in a
 * real window, then judges them by the pixels of a saved picture. The fixture builds an
 * application, its data folder and the window for each test; a test sets up its content, runs some
 * frames so that it appears, and calls Shoot to get the picture back from disk. Objects are then
 * looked up by name, and their screen rectangles say where in the picture to look. Text counts as
 * drawn when enough pixels in its rectangle stand out from the background colour the test expects
 * there.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "game/services/TavrinConfig.h"
#include "game/services/TavrinHelper.h"
#include "game/services/gdpr/GdprConsentPopupWindow.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelPanelLeaderboard.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/device/games/ServiceScreens.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/LeaderboardViews.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Compares channel by channel, so one channel off by `tolerance` or more is enough to make the
// colours differ. Alpha is ignored.
bool Near(Color a, Color b, float tolerance = 0.05f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

// Searches depth first, starting with `root` itself, and returns the first object whose whole name
// matches, or null. "Row" therefore does not match "PlayerRow", and among several objects of one
// name the earliest in the hierarchy is the one that gets measured.
GameObject* FindIn(GameObject& root, const std::string& name) {
    std::function<GameObject*(Transform&)> search = [&](Transform& t) -> GameObject* {
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (Transform* child : t.Children())
            if (GameObject* found = search(*child)) return found;
        return nullptr;
    };
    return search(root.GetTransform());
}

// Pixels in `area` that differ clearly from `background`: a text's ink.
int InkPixels(const Screenshot::Image& image, Rect area, Color background) {
    // The rectangle's edges are cut to whole pixels and the far edges are left out. With the
    // tolerance of 0.2, faint smoothing at the glyph edges is not counted: over a background red
    // of 0.125, a red of 0.30 is still background, while 0.35 is ink.
    int ink = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x)
            if (!Near(image.Pixel(x, y), background, 0.2f)) ++ink;
    return ink;
}

// A window of 1280x720 over a fresh data folder.
class ServiceScreensScreenshotTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
    // with an empty folder path and no application.
    void SetUp() override {
        if (!testsupport::GlTestDisplay::Get().Available())
            GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
        std::string pattern = (fs::temp_directory_path() / "quillibar-servicescreens-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, which is why the pattern is a
        // mutable string and not a path.
        _folder = ::mkdtemp(pattern.data());
        _app = std::make_unique<Application>(
            ApplicationConfig{.screenWidth = 1280, .screenHeight = 720, .echoLog = false});
        DataPaths::SetPersistentDataPath(_folder.string());
        DataPaths::SetSettingsPath(_folder.string());
        game::InstallGameModules(*_app);
        Window::Config config;
        config.width = 1280;
        config.height = 720;
        config.fullScreen = 0;
        config.vsync = false;
        config.forwardInput = false;
        std::string error;
        _window = Window::Open(*_app, config, &error);
        if (!_window) GTEST_SKIP() << "no window: " << error;
    }
    void TearDown() override {
        // The application goes first because its data and settings paths point into the folder,
        // which must not be removed while it is still in use. The error code overload keeps a
        // failed removal from throwing.
        _app.reset();
        std::error_code ignored;
        if (!_folder.empty()) fs::remove_all(_folder, ignored);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _window->PumpEvents();
            _app->RunFrame(0.02);
        }
    }
    // The capture is requested before the frame runs, and the file is read only after it, so the
    // picture shows the scene one frame later than the caller left it. If the file cannot be
    // loaded, the failure is recorded and an empty image comes back; the tests that assert a width
    // of 1280 stop there, before reading pixels.
    Screenshot::Image Shoot(const std::string& name) {
        const std::string path = (_folder / name).string();
        _window->PumpEvents();
        Screenshot::CaptureScreenshot(path);
        _app->RunFrame(0.02);
        auto image = Screenshot::LoadPng(path);
        EXPECT_TRUE(image) << path;
        // The directory must already exist, since copy_file creates none and throws when it cannot
        // write. A picture of the same name from an earlier run is replaced.
        if (const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS"))
            fs::copy_file(path, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        return image.value_or(Screenshot::Image{});
    }

    fs::path _folder;
    std::unique_ptr<Application> _app;
    // Comes from Window::Open and is never deleted here; use it only while `_app` is alive.
    Window* _window = nullptr;
};

// Finishes by two local profiles, and a slower one by the first: the leaderboard screen ranks
// both by time, the first keeps its better time, and its row shows in the player's colour.
TEST_F(ServiceScreensScreenshotTest, LocalLeaderboardOfTwoProfiles) {
    auto& service = static_cast<LocalGamesService&>(GamesService::Install(
        *_app,
        std::make_unique<LocalGamesService>((_folder / LocalGamesService::kDatabaseFileName).string())));
    service.SetCatalogue({{{"board", "I - 3  Coral walls"}}, {}});
    // Signs in as `profile` and reports one time in milliseconds. Each request is waited for
    // before the next, so the score is not reported until the sign-in has been answered.
    const auto finish = [&](const char* profile, int64_t ms) {
        service.SetWantedProfile(profile);
        service.Authenticate(true, {});
        service.WaitForAnswers();
        service.ReportScore(ms, "board", {});
        service.WaitForAnswers();
    };
    // Ada's 31.020 must not replace her 28.140, and Brook's 27.455 beats both, so Ada is second.
    // Ending with Ada also leaves her signed in, which makes the player's row hers.
    finish("Ada", 28140);
    finish("Brook", 27455);
    finish("Ada", 31020);
    service.ShowLeaderboardView("board");
    service.WaitForAnswers();
    Frames(6);
    GameObject* screen = ServiceScreens::Showing();
    ASSERT_TRUE(screen);
    const Screenshot::Image image = Shoot("service-leaderboard.png");
    ASSERT_EQ(image.width, 1280);
    GameObject* player = FindIn(*screen, "PlayerRow");
    ASSERT_TRUE(player);
    EXPECT_EQ(FindIn(*player, "Name")->GetComponent<Text>()->GetText(), "Ada");
    EXPECT_EQ(FindIn(*player, "Time")->GetComponent<Text>()->GetText(), "0:28.140");
    EXPECT_EQ(FindIn(*player, "Rank")->GetComponent<Text>()->GetText(), "2");
    const Rect band = player->GetComponent<RectTransform>()->ScreenRect();
    const Color playerRow{0.196f, 0.341f, 0.255f, 1};
    // Samples the row's fill 8 pixels in from its left edge, at half its height.
    EXPECT_TRUE(
        Near(image.Pixel(static_cast<int>(band.x + 8), static_cast<int>(band.Center().y)), playerRow));
    // The title and an ordinary row lie on different colours, so the first letter of the name
    // picks the background to measure against.
    for (const char* name : {"Title", "Row"})
        EXPECT_GT(
            InkPixels(image, FindIn(*screen, name)->GetComponent<RectTransform>()->ScreenRect(),
                      name[0] == 'T' ? Color{0.125f, 0.141f, 0.157f, 1} : Color{0.173f, 0.192f, 0.216f, 1}),
            60)
            << name;
}

// The consent window in German: its texts from the table, drawn on its panel over the game.
TEST_F(ServiceScreensScreenshotTest, ConsentWindow) {
    game::RunTavrinStartupHooks();
    game::GdprConsentPopupWindow::Show("de_DE", {});
    Frames(4);
    game::GdprConsentPopupWindow* window = game::GdprConsentPopupWindow::Current();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TitleLabel->GetText(), "Deine Daten");
    const Screenshot::Image image = Shoot("consent-window.png");
    ASSERT_EQ(image.width, 1280);
    const Color panel{0.133f, 0.169f, 0.271f, 1};
    // The label's string alone would not prove that anything was drawn, so each label must also
    // leave ink on the panel's colour.
    for (Text* label : {window->TitleLabel, window->Message1Label, window->Message2Label})
        EXPECT_GT(InkPixels(image, label->GetGameObject().GetComponent<RectTransform>()->ScreenRect(), panel),
                  60)
            << label->GetText();
}

// The achievements screen and the sign-in question, drawn.
TEST_F(ServiceScreensScreenshotTest, AchievementsAndSignIn) {
    auto& service = static_cast<LocalGamesService&>(GamesService::Install(
        *_app,
        std::make_unique<LocalGamesService>((_folder / LocalGamesService::kDatabaseFileName).string())));
    GamesCatalogue catalogue;
    for (const char* id :
         {"CompleteAllObjectivesEverywhere", "CollectAllCoinsEverywhere", "CollectAllCrystalsEverywhere",
          "FinishHalfTheLevels", "FinishTheGame", "3StarsEverywhere", "CompleteAllObjectivesWorld1",
          "CollectAllCoinsWorld1", "CollectAllCrystalsWorld1", "FinishWorld1", "3StarsEverywhereWorld1",
          "CompleteAllObjectivesSomewhere", "3StarsSomewhere"})
        catalogue.achievements.emplace_back(id, ServiceScreens::TitleFromIdentifier(id));
    service.SetCatalogue(catalogue);
    service.SetWantedProfile("Ada");
    service.Authenticate(true, {});
    service.WaitForAnswers();
    // Three achievements get 100 and one gets 62.5, while the other nine of the 13 get no report,
    // so the list has different states of progress to draw.
    for (const char* id : {"FinishHalfTheLevels", "3StarsSomewhere", "CompleteAllObjectivesSomewhere"})
        service.ReportAchievement(id, 100, {});
    service.ReportAchievement("FinishTheGame", 62.5, {});
    service.ShowAchievementsView();
    service.WaitForAnswers();
    Frames(6);
    GameObject* screen = ServiceScreens::Showing();
    ASSERT_TRUE(screen);
    const Screenshot::Image achievements = Shoot("service-achievements.png");
    EXPECT_GT(
        InkPixels(achievements, FindIn(*screen, "Unlocked")->GetComponent<RectTransform>()->ScreenRect(),
                  Color{0.173f, 0.192f, 0.216f, 1}),
        200);

    bool accepted = false;
    // Nothing answers the question in this test, so `accepted` has to stay false to the end:
    // showing the question must not count as a yes.
    ServiceScreens::ShowSignIn("Ada", [&](bool yes) { accepted = yes; });
    Frames(6);
    // Fetched again because `screen` is still the achievements screen.
    GameObject* question = ServiceScreens::Showing();
    ASSERT_TRUE(question);
    const Screenshot::Image signIn = Shoot("service-sign-in.png");
    EXPECT_GT(InkPixels(signIn, FindIn(*question, "Message")->GetComponent<RectTransform>()->ScreenRect(),
                        Color{0.125f, 0.141f, 0.157f, 1}),
              200);
    EXPECT_FALSE(accepted);
}

// The leaderboard blocks of the level-complete screen and of a level panel, filled, on the game's
// background.
TEST_F(ServiceScreensScreenshotTest, GameLeaderboardBlocks) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<RectTransform>();
    // The reference size and the window are both 16:9, so the scale is 1280 / 1920 = 2/3 either
    // way, and the 380x120 slot below covers about 253x80 pixels.
    root.AddComponent<Canvas>().SetReferenceResolution({1920, 1080});
    GameObject& background = GameObject::Create("Background", &root);
    background.AddComponent<RectTransform>().Stretch();
    // Has to stay the same colour as `ground` below, from which the ink is measured.
    background.AddComponent<Image>().SetColor({0.086f, 0.110f, 0.180f, 1});
    game::LevelCompleteLeaderboard& complete =
        game::BuildLevelCompleteLeaderboard(root, {0, 200}, {760, 230});
    GameObject& slot = GameObject::Create("Leaderboard", &root);
    slot.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {380, 120});
    game::LevelPanelLeaderboard& panel = game::BuildLevelPanelLeaderboard(slot);
    // Lets the new blocks run their first frames before their texts are overwritten, so that
    // nothing they do at the start comes after the sample text.
    Frames(2);
    for (const char* block : {"Names", "Times"}) {
        const std::string text =
            block[0] == 'N' ? "1 - Zed\n2 - Ada Lovelace\n3 - Brook" : "0:20.000\n0:26.650\n0:31.020";
        // The slot is a child of the canvas root too, so one pass fills the texts of this name in
        // both blocks.
        for (Text* t : root.GetComponentsInChildren<Text>(true))
            if (t->GetGameObject().Name() == block) t->SetText(text);
    }
    // No scores are reported in this test, so both blocks are made opaque by hand. In the level
    // panel the group to raise sits on the "Content" child, not on the slot.
    complete.GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    slot.GetTransform().Find("Content")->GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(1.0f);
    (void)panel;
    Frames(3);
    const Screenshot::Image image = Shoot("game-leaderboard-blocks.png");
    const Color ground{0.086f, 0.110f, 0.180f, 1};
    for (Text* t : root.GetComponentsInChildren<Text>(true)) {
        if (t->GetGameObject().Name() != "Names") continue;
        EXPECT_GT(InkPixels(image, t->GetGameObject().GetComponent<RectTransform>()->ScreenRect(), ground),
                  200);
    }
}

}  // namespace
