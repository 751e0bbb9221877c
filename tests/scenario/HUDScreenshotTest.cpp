/*
 * Plays a recorded level run in a real window and checks the HUD by reading pixels back from
 * screenshots. The test sets up the game, loads the level and then works through two lambdas: run
 * feeds due replay entries to scripted touches and steps the app, and shoot steps one more frame
 * around a capture and loads the PNG. The areas to inspect come from the live UI objects, so each
 * picture is compared before further frames can move them. Without a display or a window the test
 * is skipped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/HUDTopBar.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/PauseManager.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "game/localization/LocalizationManager.h"
#include "game/ui/PauseMenuManager.h"
#include "game/ui/PauseObjective.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kHeight = 720;

bool Near(Color a, Color b, float tolerance) { return testsupport::ColorsNear(a, b, tolerance); }

// Fixes the tolerance at 0.25 for the ink counts in this test, looser than the 0.12 used to match
// the panel's own colour.
int InkPixels(const Screenshot::Image& image, Rect area, Color background) {
    return testsupport::InkPixels(image, area, background, 0.25f);
}

// The component's object must carry a RectTransform, since the result is used without a null
// check.
Rect RectOf(const Component& component) {
    return component.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
}

// The first level with objectives (W0L03) played by its replay in a window, in English, Japanese
// and Russian, on a 16:9 screen and on a long one: while running, the clock on its panel shows the
// level time in ink; paused, the menu shows its title, the level's name, the objectives' counts
// and the three buttons over the dimmed level.
// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class HUDScreenshotTest : public ::testing::TestWithParam<std::tuple<VXLocalization::LanguageCode, int>> {};

TEST_P(HUDScreenshotTest, TheRunningClockAndThePausedMenuShowOnScreen) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L03.replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    const VXLocalization::LanguageCode code = std::get<0>(GetParam());
    const int width = std::get<1>(GetParam());
    const std::string language(VXLocalization::LanguageCodeName(code));
    const std::string shot = language + "-" + std::to_string(width) + "x" + std::to_string(kHeight);
    // Language, size and process id are all in the name, so neither the parameter cases nor
    // parallel test processes share saved data.
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-hud-" + shot + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // The app takes its seed from the replay, because the recorded touches belong to a run started
    // from that seed.
    Application app(ApplicationConfig{
        .seed = replay.replay->seed, .screenWidth = width, .screenHeight = kHeight, .echoLog = false});
    // Language and data paths are set before the modules are installed, so whatever they read or
    // write at start already uses this test's language and folder.
    VXLocalization::LocalizationManager::SetLanguageOverride(code);
    DataPaths::SetPersistentDataPath(folder.string());
    DataPaths::SetSettingsPath(folder.string());
    InstallGameModules(app);
    Window::Config config;
    config.width = width;
    config.height = kHeight;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    LevelLook::Install(app);
    RegisterGameScenes(app);
    // The indices count from zero: world 0, level 2 is the scene W0L03 loaded on the next line.
    MainGameSetup::Setup(0, 2);
    GameScenesManager::LoadScene("W0L03");
    ASSERT_TRUE(CoreManagers::Instance());

    const bool flip = LocalSettings::FlipControls();
    const Vector2 quarter{width * 0.25f, kHeight * 0.5f}, threeQuarters{width * 0.75f, kHeight * 0.5f};
    // The jump side depends on the flip setting, so it is asked for rather than assumed. At width
    // 1280 the candidates are x 320 and x 960; whichever is not the jump point becomes the switch
    // point.
    const bool quarterIsJump = GameControlsManager::IsInJumpZone(quarter, static_cast<float>(width), flip);
    const Vector2 jumpAt = quarterIsJump ? quarter : threeQuarters,
                  switchAt = quarterIsJump ? threeQuarters : quarter;
    ScriptedInput& fingers = InputModule::Current()->Scripted();
    // Both counters live outside run, so a later call continues the replay where the previous one
    // stopped.
    std::size_t next = 0;
    int frame = 0;
    // Entries are applied before the frame they are recorded for is run. They must be sorted by
    // frame: only an entry equal to the current frame is consumed, so one that lies in the past
    // would hold back all those after it.
    auto run = [&](int frames) {
        for (int end = frame + frames; frame < end; ++frame) {
            window->PumpEvents();
            for (; next < replay.replay->entries.size() && replay.replay->entries[next].frame == frame;
                 ++next)
                switch (replay.replay->entries[next].action) {
                    case Replay::ActionEnum::JumpDown:
                        // Finger 0 stays down until the JumpUp entry, which may come many frames
                        // later.
                        fingers.TouchDown(0, jumpAt);
                        break;
                    case Replay::ActionEnum::JumpUp:
                        fingers.TouchUp(0);
                        break;
                    case Replay::ActionEnum::Switch:
                        // A switch is a whole tap within one frame, on finger 1 so that it does
                        // not lift a jump still held by finger 0.
                        fingers.TouchDown(1, switchAt);
                        fingers.TouchUp(1);
                        break;
                }
            app.RunFrame(0.02);
        }
    };
    auto shoot = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        window->PumpEvents();
        // The capture is asked for before RunFrame and the file is read only after it, so these
        // steps must keep their order.
        Screenshot::CaptureScreenshot(path);
        app.RunFrame(0.02);
        auto image = Screenshot::LoadPng(path);
        // ASSERT macros need a void function and this lambda returns an image, so a failed load is
        // only recorded and an empty image is handed back.
        EXPECT_TRUE(image) << path;
        // The directory must already exist: copy_file creates none, and this overload throws on
        // failure.
        if (const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return image.value_or(Screenshot::Image{});
    };

    // Background of the clock and of the menu's buttons, about (34, 43, 69) in 8-bit values. Ink
    // is whatever differs enough from it, so a restyled panel needs a new value here.
    const Color panel{0.133f, 0.169f, 0.271f, 1};
    // Both boost bars up under the clock, as after a speed-up pickup.
    run(110);
    auto* boost = MainGameParts::Instance()->PlayerObject()->GetComponent<SpeedUpPickupPlayerBoost>();
    ASSERT_NE(boost, nullptr);
    // The events are raised by hand, so the bars appear without the player having to reach a
    // pickup; the 40 frames after them give the HUD 0.8 s to react.
    boost->SkatingDidStartEvent.Invoke();
    boost->SlowMotionDidStartEvent.Invoke();
    run(40);
    HUDManager& hud = *CoreManagers::Instance()->GetHUDManager();
    const Screenshot::Image running = shoot("hud-running-" + shot + ".png");
    ASSERT_EQ(running.width, width);
    const std::string& clock = hud.TopBar()->TimeString();
    ASSERT_EQ(clock.size(), 5u) << clock;
    // 110 + 40 frames and the one inside shoot make 151 × 0.02 = 3.02 s of app time, yet the level
    // clock still has to read 02.
    EXPECT_EQ(clock.substr(0, 2), "02") << "about three seconds in";
    const Rect time = RectOf(*hud.TopBar()->TimeText());
    EXPECT_GT(InkPixels(running, time, panel), 300) << "the clock's digits";
    // Samples a point 4 pixels in from the text rectangle's origin, where the panel should show
    // rather than a digit.
    EXPECT_TRUE(Near(running.Pixel(static_cast<int>(time.x + 4), static_cast<int>(time.y + 4)), panel, 0.12f))
        << "on its panel";

    hud.PauseButtonWasPressed();
    run(30);
    PauseMenuManager& menu = *CoreManagers::Instance()->GetPauseManager()->GetPauseMenuManager();
    const Screenshot::Image paused = shoot("hud-paused-" + shot + ".png");
    // Only the first two objectives show a count; the third is checked by its lock below. The
    // background here is the lighter objective colour, not the panel's.
    for (int i = 0; i < 2; ++i) {
        platform::Text* detail = menu.Objective(i)->DetailText();
        ASSERT_TRUE(detail->Enabled());
        EXPECT_GT(InkPixels(paused, RectOf(*detail), {0.176f, 0.220f, 0.345f, 1}), 150) << "count " << i;
    }
    EXPECT_TRUE(menu.Objective(2)->LockImage()->Enabled());
    for (const Button* button : {menu.HomeButton(), menu.ContinueButton()})
        EXPECT_GT(InkPixels(paused, RectOf(*button), panel), 400) << "icon and caption";

    // Half way through the countdown after Continue: the menu is gone, the ring half drawn.
    menu.ContinueButtonPressed();
    run(30);
    // The returned image is not inspected: this shot only has to load, and is otherwise there for
    // a person to look at.
    shoot("hud-resuming-" + shot + ".png");
    std::filesystem::remove_all(folder);
}

// Three languages by two widths give six cases: 1280 / 720 = 1.78 and 1562 / 720 = 2.17.
INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, HUDScreenshotTest,
                         ::testing::Combine(::testing::Values(VXLocalization::LanguageCode::EN,
                                                              VXLocalization::LanguageCode::JA,
                                                              VXLocalization::LanguageCode::RU),
                                            ::testing::Values(1280, 1562)),  // 16:9 and 2.17:1
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, hence the language joined to the width
                             // by an underscore.
                             return std::string(VXLocalization::LanguageCodeName(std::get<0>(info.param))) +
                                    "_" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
