/*
 * Plays a recorded run of each tutorial level in a real window, frame by frame, and checks both
 * the picture and the live UI objects at each message. One counter drives it all: a step feeds the
 * scripted device the replay entries due on that frame, runs the frame and counts on, and taking a
 * picture goes through the same step, so the run stays in time with its replay. The order and
 * names of the regions pictured are compared with a fixed list at the end. Without a display or a
 * window the test is skipped, not failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/HUDFadeText.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "game/localization/LocalizationManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "game/tutorial/TutorialRegion.h"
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
#include "scenario/TakeUpDevice.h"
#include "scenes/GameScenes.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;

namespace {

// Shared by all shots, so a shot sets its screen shape by width alone: 1280 gives 16:9 and 1562
// about 2.17:1.
constexpr int kHeight = 720;
using scenariotest::DeviceEnum;
using VXLocalization::LanguageCode;

struct Shot {
    LanguageCode language;
    DeviceEnum device;
    bool flip;
    int width;
};

// Goes into the folder name, the picture names and the test names, so shots must differ in
// language, device, flip or width. Spaces turn into dashes here, and the suite's namer later turns
// dashes into underscores.
std::string Name(const Shot& s) {
    std::string device = scenariotest::DeviceName(s.device);
    for (char& c : device)
        if (c == ' ') c = '-';
    return std::string(VXLocalization::LanguageCodeName(s.language)) + "-" + device +
           (s.flip ? "-flipped" : "") + "-" + std::to_string(s.width) + "x" + std::to_string(kHeight);
}

// The component's object must have a RectTransform, as the pointer isn't checked.
Rect RectOf(const Component& component) {
    return component.GetGameObject().GetComponent<RectTransform>()->ScreenRect();
}

// The two tutorial levels played by their replays in a window, by touch, keyboard or controller,
// with the controls flipped or not, in English, Japanese and Russian, on a 16:9 and a long
// screen. In every region with a message the picture is taken once the message has faded in:
// the message reads on its panel, and in the first level the hand stands on the half the
// player must touch, below the pause button. QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class TutorialScreenshotTest : public ::testing::TestWithParam<std::tuple<Shot, int>> {};

TEST_P(TutorialScreenshotTest, EveryStepShowsItsMessageAndHand) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    // The second parameter is a level index from 0, while scene names count from 1: index 0 plays
    // W0L01 and index 1 plays W0L02.
    const Shot shot = std::get<0>(GetParam());
    const int levelNum = std::get<1>(GetParam());
    const std::string scene = levelNum == 0 ? "W0L01" : "W0L02";
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/" + scene + ".replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    const std::string name = scene + "-" + Name(shot);
    // The shot's name and the process id keep cases running at the same time in different
    // processes out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillibar-tutorial-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // The run starts from the replay's own seed, and its screen has the window's size, so a
    // ScreenRect can be used directly as pixel coordinates in the picture.
    Application app(ApplicationConfig{
        .seed = replay.replay->seed, .screenWidth = shot.width, .screenHeight = kHeight, .echoLog = false});
    VXLocalization::LocalizationManager::SetLanguageOverride(shot.language);
    DataPaths::SetPersistentDataPath(folder.string());
    DataPaths::SetSettingsPath(folder.string());
    InstallGameModules(app);
    LocalSettings::SetFlipControls(shot.flip);
    Window::Config config;
    config.width = shot.width;
    config.height = kHeight;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    LevelLook::Install(app);
    RegisterGameScenes(app);
    MainGameSetup::Setup(0, levelNum);
    GameScenesManager::LoadScene(scene);
    ASSERT_TRUE(CoreManagers::Instance());

    // The replay's presses, made with the device.
    ScriptedInput& input = InputModule::Current()->Scripted();
    const float width = static_cast<float>(shot.width), height = static_cast<float>(kHeight);
    // Jump and switch use separate fingers, keys or buttons, so a switch can be made while a jump
    // is still held.
    auto press = [&](bool jump, bool down) {
        switch (shot.device) {
            case DeviceEnum::Touch:
                if (down)
                    input.TouchDown(jump ? 0 : 1,
                                    GameControlsManager::FingerPosition(jump, width, height, shot.flip));
                else
                    input.TouchUp(jump ? 0 : 1);
                break;
            case DeviceEnum::Keyboard: {
                const KeyCodeEnum key = jump ? KeyCodeEnum::Space : KeyCodeEnum::LeftShift;
                down ? input.KeyDown(key) : input.KeyUp(key);
                break;
            }
            // Both pads press the same two buttons and differ only in the labels sent with the
            // press, which decide how a message names the button.
            case DeviceEnum::LetteredPad:
            case DeviceEnum::ShapedPad: {
                const ControllerButtonEnum button =
                    jump ? ControllerButtonEnum::South : ControllerButtonEnum::West;
                if (down)
                    input.ControllerButtonDown(button, shot.device == DeviceEnum::ShapedPad
                                                           ? ControllerLabelsEnum::Shapes
                                                           : ControllerLabelsEnum::Letters);
                else
                    input.ControllerButtonUp(button);
                break;
            }
        }
    };
    // Messages name the device last pressed with, so it is taken up before the first frame and not
    // left to the replay's first press.
    scenariotest::QueueTakeUp(shot.device);
    std::size_t next = 0;
    int frame = 0;
    // Presses go in before the frame runs, so an entry for frame 10 acts in frame 10. The index
    // moves on only when the frame matches exactly, so entries must be in frame order: one that is
    // already past would hold back all those after it.
    auto step = [&] {
        window->PumpEvents();
        for (; next < replay.replay->entries.size() && replay.replay->entries[next].frame == frame; ++next)
            switch (replay.replay->entries[next].action) {
                case Replay::ActionEnum::JumpDown:
                    press(true, true);
                    break;
                case Replay::ActionEnum::JumpUp:
                    press(true, false);
                    break;
                // A switch is a single entry with no release of its own, so it is pressed and let
                // go within one frame.
                case Replay::ActionEnum::Switch:
                    press(false, true);
                    press(false, false);
                    break;
            }
        app.RunFrame(0.02);
        ++frame;
    };
    // The capture is only requested here; the step after it runs the frame that writes the file,
    // so the PNG can't be loaded before that step.
    auto shoot = [&](const std::string& file) {
        const std::string path = (folder / file).string();
        window->PumpEvents();
        Screenshot::CaptureScreenshot(path);
        step();
        auto image = Screenshot::LoadPng(path);
        EXPECT_TRUE(image) << path;
        // The folder must already exist: copy_file creates none and throws. Pictures from an
        // earlier run are overwritten.
        if (const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / file,
                                       std::filesystem::copy_options::overwrite_existing);
        // A picture that didn't load comes back as an empty image, and the caller's width check
        // then ends the test before any pixel is read.
        return image.value_or(Screenshot::Image{});
    };

    const Tutorial* tutorial = FindObjectOfType<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    TutorialHUDManager& hud = *TutorialHUDManager::Instance();
    const Rect pause = RectOf(*CoreManagers::Instance()->GetHUDManager()->PauseButton());
    std::vector<std::string> shotRegions;
    const TutorialRegion* last = nullptr;
    int sinceChange = 0;
    // With no entries this is 0, the loop never runs and the comparison of regions at the end
    // fails.
    const int lastFrame = replay.replay->entries.empty() ? 0 : replay.replay->entries.back().frame;
    while (frame < lastFrame && GameScenesManager::ActiveSceneName() == scene) {
        step();
        const TutorialRegion* region = tutorial->LastRegion();
        // Counts frames since the region last changed, 0 on the frame of the change. At 0.02 s a
        // frame, 45 is 0.9 s, enough for both fades and the check before them. The count passes 45
        // once per stay, so a stay gives one picture at most, and a shorter stay gives none.
        sinceChange = region == last ? sinceChange + 1 : 0;
        last = region;
        // The message has faded in (a third of a second out, a third in, after the check).
        if (!region || sinceChange != 45 || region->LocalizedText(tutorial->Wording()).empty()) continue;
        // Regions without an id are numbered by the pictures taken so far, which is where the
        // second level's "region0" and "region1" come from.
        const std::string id =
            region->ID().empty() ? "region" + std::to_string(shotRegions.size()) : region->ID();
        shotRegions.push_back(id);
        const Screenshot::Image image = shoot("tutorial-" + scene + "-" + id + "-" + Name(shot) + ".png");
        ASSERT_EQ(image.width, shot.width);
        const Text* text = hud.FadeText()->GetGameObject().GetComponentInChildren<Text>();
        ASSERT_TRUE(text && text->Enabled()) << id;
        EXPECT_EQ(text->GetText(), region->LocalizedText(tutorial->Wording())) << id;
        const Rect message = RectOf(*text);
        // The panel's colour is read 2 pixels inside the left edge of the text's rect at mid
        // height, so no letter may reach that spot.
        const Color panel =
            image.Pixel(static_cast<int>(message.x + 2), static_cast<int>(message.Center().y));
        // Compares the rect's pixels with the panel colour, so a message that is set but not
        // drawn, or still faint, fails here although its text matches.
        EXPECT_GT(testsupport::InkPixels(image, message, panel, 0.25f), 800)
            << id << ": the message's letters";
        if (levelNum != 0) continue;
        // The intro's hand: on the jump side, the half the flip setting gives, clear of the pause button.
        const Rect hand = hud.JumpSide()
                              ->GetTransform()
                              .Find("Hand")
                              ->GetGameObject()
                              .GetComponent<RectTransform>()
                              ->ScreenRect();
        // On a 1280 screen the hand's centre must lie right of 640, or not right of it when
        // flipped.
        EXPECT_EQ(hand.Center().x > width * 0.5f, !shot.flip) << id;
        EXPECT_FALSE(hand.Overlaps(pause)) << id;
    }
    // Order and number count too: a region missed, or entered again for long enough, makes the
    // lists differ.
    const std::vector<std::string> expected =
        levelNum == 0 ? std::vector<std::string>{"TapToJump", "HoldToJump", "DoubleJump"}
                      : std::vector<std::string>{"region0", "region1"};
    EXPECT_EQ(shotRegions, expected) << "the run reached every step";
    std::filesystem::remove_all(folder);
}

// Three shots by two levels make six tests.
INSTANTIATE_TEST_SUITE_P(
    DevicesLanguagesAndScreens, TutorialScreenshotTest,
    ::testing::Combine(::testing::Values(Shot{LanguageCode::EN, DeviceEnum::Touch, false, 1280},
                                         Shot{LanguageCode::JA, DeviceEnum::LetteredPad, false, 1562},
                                         Shot{LanguageCode::RU, DeviceEnum::ShapedPad, true, 1280}),
                       ::testing::Values(0, 1)),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, hence the
        // replaced dashes; the index plus 1 gives the scene's number.
        std::string name =
            "W0L0" + std::to_string(std::get<1>(info.param) + 1) + "_" + Name(std::get<0>(info.param));
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

}  // namespace
