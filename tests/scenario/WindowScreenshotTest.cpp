/*
 * Checks the game's picture in two ways: by running the game inside the test, and by starting the
 * built executable as a process of its own. In the first, a recorded replay is turned into
 * scripted touches frame by frame, and one screenshot is compared with the live objects: their
 * positions go through the camera to pixels, and the expected colours come from LevelLook and the
 * runner's PlayerColor. In the second, only the exit status, the picture's size and one pixel of
 * sky can be checked. Both keep their data and pictures in the fixture's folder, which is removed
 * after each test.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/data/LocalSettings.h"
#include "game/flow/EnvironmentManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/gameplay/PlayerColor.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "scenes/GameScenes.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kShotFrame = 150;  // three seconds into the first level

// The process id in the name keeps test runs going on at the same time out of each other's folder.
std::filesystem::path TempFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

bool Near(Color a, Color b, float tolerance) { return testsupport::ColorsNear(a, b, tolerance); }

// Inside the sky's gradient: every channel between the bottom and the top colour.
bool IsSky(Color c, Color bottom, Color top) {
    // The order of the two ends does not matter, as a channel may grow or shrink towards the top:
    // 0.2 and 0.6 allow 0.17 to 0.63 either way round.
    auto between = [](float v, float a, float b) { return v >= std::min(a, b) - 0.03f && v <= std::max(a, b) + 0.03f; };
    return between(c.r, bottom.r, top.r) && between(c.g, bottom.g, top.g) && between(c.b, bottom.b, top.b);
}

class WindowScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs. The folder's
        // path is then empty, which is why TearDown checks it before removing anything.
        if (!testsupport::GlTestDisplay::Get().Available())
            GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
        folder = TempFolder("quillibar-window-test");
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

// The real game in a window, as the executable runs it: the first level played by its shipped
// replay; the picture then shows the runner in its colour where the camera puts it, the ground
// under it in the ground's colour, and the sky above.
TEST_F(WindowScreenshotTest, ReplayedLevelShowsRunnerGroundAndSkyWhereTheCameraProjectsThem) {
    auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L01.replay");
    ASSERT_TRUE(replay.replay) << replay.error;

    Application app(ApplicationConfig{.screenWidth = kWidth, .screenHeight = kHeight, .echoLog = false});
    // Set before the modules are installed, so that they start on the test's folder.
    DataPaths::SetPersistentDataPath(folder.string());
    DataPaths::SetSettingsPath(folder.string());
    InstallGameModules(app);
    Window::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    LevelLook::Install(app);
    RegisterGameScenes(app);
    // World and level count from zero here, so 0 and 0 go with the scene W0L01 loaded next.
    MainGameSetup::Setup(0, 0);
    GameScenesManager::LoadScene("W0L01");
    ASSERT_TRUE(MainGameParts::Instance());

    // The replay's fingers, where a player's would land (a quarter and three quarters across).
    const bool flip = LocalSettings::FlipControls();
    const Vector2 quarter{kWidth * 0.25f, kHeight * 0.5f}, threeQuarters{kWidth * 0.75f, kHeight * 0.5f};
    // Which side jumps depends on the flip setting, so the game itself is asked about the left
    // point. If that one is not in the jump zone, the right point becomes jump and the left one
    // switch.
    const bool quarterIsJump = GameControlsManager::IsInJumpZone(quarter, static_cast<float>(kWidth), flip);
    const Vector2 jumpAt = quarterIsJump ? quarter : threeQuarters, switchAt = quarterIsJump ? threeQuarters : quarter;
    ScriptedInput& fingers = InputModule::Current()->Scripted();
    std::size_t next = 0;
    std::optional<Screenshot::Image> image;
    const std::string path = (folder / "shot.png").string();
    // The last pass is frame 150 itself, so 151 frames are run in all.
    for (int frame = 0; frame <= kShotFrame; ++frame) {
        window->PumpEvents();
        // Relies on the entries being in frame order: one whose frame had already passed would
        // hold back all those after it.
        for (; next < replay.replay->entries.size() && replay.replay->entries[next].frame == frame; ++next) {
            switch (replay.replay->entries[next].action) {
                // Jump is finger 0 and switch finger 1, so a switch can be pressed while a jump is
                // still held.
                case Replay::ActionEnum::JumpDown: fingers.TouchDown(0, jumpAt); break;
                case Replay::ActionEnum::JumpUp: fingers.TouchUp(0); break;
                case Replay::ActionEnum::Switch: fingers.TouchDown(1, switchAt); break;
            }
        }
        if (frame > 0 && next > 0 && replay.replay->entries[next - 1].action == Replay::ActionEnum::Switch &&
            replay.replay->entries[next - 1].frame == frame - 1)
            fingers.TouchUp(1);
        // Asked for just before the frame that is to be drawn into the file.
        if (frame == kShotFrame) Screenshot::CaptureScreenshot(path);
        app.RunFrame(0.02);
    }
    image = Screenshot::LoadPng(path);
    ASSERT_TRUE(image) << "no screenshot";
    ASSERT_EQ(image->width, kWidth);

    // No frame is run after the shot, so the positions read from here on are the ones the picture
    // shows.
    MainGameParts* parts = MainGameParts::Instance();
    Camera* camera = Camera::Main();
    ASSERT_TRUE(parts && camera && parts->PlayerObject());
    const Vector3 feet = parts->PlayerObject()->GetTransform().Position();

    // The runner: the middle of its body, in its colour (blue or red, well apart from the other).
    const Vector3 body = camera->WorldToScreenPoint(feet + Vector3{0.0f, 0.36f, -0.2f});
    // The picture has the same size as the application's screen, so the projected point serves
    // directly as a pixel position.
    const Color runnerColor = image->Pixel(static_cast<int>(body.x), static_cast<int>(body.y));
    PlayerColor* color = parts->PlayerObject()->GetComponent<PlayerColor>();
    ASSERT_TRUE(color);
    // Compares the two channels with each other and not with an exact colour, so lighting may
    // change the shade: with red at 0.3, blue has to be above 0.6.
    if (color->CurrentColor() == QuillibarColor::Blue)
        EXPECT_GT(runnerColor.b, runnerColor.r + 0.3f) << runnerColor.r << " " << runnerColor.g << " " << runnerColor.b;
    else
        EXPECT_GT(runnerColor.r, runnerColor.b + 0.3f) << runnerColor.r << " " << runnerColor.g << " " << runnerColor.b;

    // The ground piece under the runner: the front face of its slab, below its top edge.
    GameObject* ground = nullptr;
    for (auto* collider : FindObjectsOfType<BoxCollider2D>()) {
        GameObject& object = collider->GetGameObject();
        // Matches any tag that contains the word, as ground pieces can have longer tags; the full
        // tag chooses the material further down.
        if (object.Tag().find("Ground") == std::string::npos) continue;
        const Vector3 p = object.GetTransform().Position();
        const Vector2 size = collider->Size();
        // Half a unit is left off at each end to keep clear of the edges: a piece 10 wide centred
        // on x = 20 counts only while the runner is between 15.5 and 24.5. The height test leaves
        // out pieces whose centre is above the feet.
        if (std::fabs(p.x - feet.x) < size.x * 0.5f - 0.5f && feet.y >= p.y) ground = &object;
    }
    ASSERT_TRUE(ground) << "the runner is not over a ground piece at frame " << kShotFrame;
    const Vector2 groundSize = ground->GetComponent<BoxCollider2D>()->Size();
    // The object's position is taken as the middle of its collider, so the top edge is half the
    // height above it.
    const Vector3 groundTop = ground->GetTransform().Position() + Vector3{0.0f, groundSize.y * 0.5f, 0.0f};
    // The slab's depth is centred on z = 0 and the camera sees its negative side, so minus half
    // the depth is the front face.
    const Vector3 front = camera->WorldToScreenPoint({feet.x, groundTop.y - 0.45f, -LevelLook::kSlabDepth * 0.5f});
    const Color groundColor = image->Pixel(static_cast<int>(front.x), static_cast<int>(front.y));
    const Color expectedGround = LevelLook::GroundMaterial(ground->Tag())->GetColor();
    // Lit and fogged, so near the material's colour, not equal to it.
    EXPECT_TRUE(Near(groundColor, expectedGround, 0.25f))
        << ground->Tag() << ": " << groundColor.r << " " << groundColor.g << " " << groundColor.b;
    // Guards against both samples having landed on the same thing, such as the runner covering the
    // ground.
    EXPECT_FALSE(Near(groundColor, runnerColor, 0.15f));

    // Sky: the top middle of the picture, inside the environment's gradient.
    const auto environment = EnvironmentManager::Instance() ? EnvironmentManager::Instance()->EnvironmentType()
                                                            : EnvironmentManager::EnvironmentTypeEnum::Ocean;
    // Pixel rows count upwards from the bottom, so kHeight - 4 is row 536, the fourth from the
    // top.
    const Color sky = image->Pixel(kWidth / 2, kHeight - 4);
    EXPECT_TRUE(IsSky(sky, LevelLook::SkyBottom(environment), LevelLook::SkyTop(environment)))
        << sky.r << " " << sky.g << " " << sky.b;
}

// The executable's own screenshot option, as the README gives it.
TEST_F(WindowScreenshotTest, GameExecutableWritesTheScreenshotOfTheAskedFrameAndQuits) {
    const std::string game = std::string(QUILLIBAR_BINARY_DIR) + "/app/quillibar/quillibar";
    ASSERT_TRUE(std::filesystem::exists(game)) << "build the quillibar target first";
    const std::string shot = (folder / "game.png").string();
    // The data folder lies inside the test's own, so the executable leaves a player's saved data
    // alone. Its output goes to a log beside the picture.
    const std::string command = game + " --data-dir " + (folder / "data").string() + " --screen 640x360 --windowed" +
                                " --replay " + QUILLIBAR_ASSETS_DIR + "/replays/W0L01.replay --screenshot " + shot +
                                " --screenshot-frame 60 > " + (folder / "log.txt").string() + " 2>&1";
    // std::system gives back a wait status, not the exit code. WEXITSTATUS means something only
    // after WIFEXITED has shown a normal end, so a crash stops the test at that check.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto image = Screenshot::LoadPng(shot);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 640);
    EXPECT_EQ(image->height, 360);
    const Color sky = image->Pixel(320, 355);
    // The game ran in another process, so its EnvironmentManager cannot be asked here; the first
    // level's sky is taken to be the ocean's.
    const auto ocean = EnvironmentManager::EnvironmentTypeEnum::Ocean;
    EXPECT_TRUE(IsSky(sky, LevelLook::SkyBottom(ocean), LevelLook::SkyTop(ocean)));
}

}  // namespace
