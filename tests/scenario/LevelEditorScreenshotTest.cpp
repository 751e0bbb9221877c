/*
 * Opens the level editor in a real window at each listed shape, takes a picture, pinches with two
 * scripted fingers and takes a second one. Named interface objects are looked up in the scene so
 * that the pixels inside their rectangles can be measured, while the level itself is judged by its
 * count of grey pixels. The count from the first picture is the yardstick for the second, so the
 * order of the steps matters. Without a display or a window the test is skipped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "MenuApp.h"
#include "game/editor/LevelEditorScrolling.h"
#include "game/flow/GameScenesManager.h"
#include "game/level/LevelLook.h"
#include "platform/core/Application.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "support/WindowShots.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;
using namespace game;

namespace {

// The name ends up in the picture's file name and in the test's name, where gtest takes only
// letters, digits and underscores: hence "217x100" and not "2.17:1".
struct Shape {
    int width, height;
    const char* name;
};

// Searches by RectTransform, so it finds interface objects only, and whatever it returns has the
// rectangle that the ink measurement reads. The first match wins; null if there is none.
GameObject* FindNamed(const std::string& name) {
    for (RectTransform* rect : FindObjectsOfType<RectTransform>())
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

// Pixels of the level's grey ground: about as much blue as red, unlike the sky.
int GroundPixels(const Screenshot::Image& image) {
    int ground = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Green is not looked at. A pixel with red 0.5 and blue 0.55 counts; red 0.4 with blue
            // 0.9 is too blue, and red 0.3 is too dark.
            const Color c = image.Pixel(x, y);
            ground += std::fabs(c.b - c.r) < 0.12f && c.r > 0.35f ? 1 : 0;
        }
    return ground;
}

// The level editor drawn in a window at 16:9 and 2.17:1: the level under the sky, the title and
// the back button readable, and the level smaller on screen after the fingers pinch it.
// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps the pictures.
class LevelEditorScreenshotTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LevelEditorScreenshotTest, TheLevelShowsAndPinchingShrinksIt) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const Shape shape = GetParam();
    char pattern[] = "/tmp/quillibar-editor-shots-XXXXXX";
    // mkdtemp writes the folder's final name over the X's, so the pattern has to be a writable
    // array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    {
        Application app(ApplicationConfig{.screenWidth = shape.width, .screenHeight = shape.height});
        DataPaths::SetPersistentDataPath(folder.string());
        DataPaths::SetSettingsPath(folder.string());
        InstallGameModules(app);
        std::string error;
        Window* window = testsupport::OpenTestWindow(app, shape.width, shape.height, &error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        LevelLook::Install(app);  // the level drawn as the game's window draws it
        RegisterGameScenes(app);
        auto run = [&](int frames) { testsupport::RunWindowFrames(app, *window, frames); };
        auto shoot = [&](const std::string& name) {
            return testsupport::ShootWindow(app, *window, folder / (name + "-" + shape.name + ".png"));
        };
        // A missing object gives -1, which fails the "greater than" checks below instead of
        // dereferencing null.
        auto ink = [](const Screenshot::Image& image, const char* name, Color ground) {
            GameObject* object = FindNamed(name);
            return object ? testsupport::InkPixels(image, object->GetComponent<RectTransform>()->ScreenRect(),
                                                   ground, 0.25f)
                          : -1;
        };
        const Color panel{0.133f, 0.169f, 0.271f, 1}, row{0.176f, 0.220f, 0.345f, 1};

        GameScenesManager::LoadScene(GameScenesManager::kLevelEditorSceneName);
        run(20);
        const Screenshot::Image start = shoot("editor");
        EXPECT_GT(ink(start, "Title", panel), 300) << "the title";
        EXPECT_GT(ink(start, "Icon", row), 100) << "the back button's arrow";
        const int groundAtStart = GroundPixels(start);
        // Twenty full rows' worth of pixels: 25600 at a width of 1280, 31240 at 1562.
        EXPECT_GT(groundAtStart, shape.width * 20) << "the level's ground";

        // Two fingers pinched to half their distance, twice: the camera backs off to the far end.
        ScriptedInput& fingers = InputModule::Current()->Scripted();
        const float cx = shape.width * 0.5f, cy = shape.height * 0.5f;
        fingers.TouchDown(1, {cx - 200, cy});
        fingers.TouchDown(2, {cx + 200, cy});
        run(1);
        // The first step moves each finger 15 pixels to get the drags going; the next two take the
        // distance from 370 to 184 to 92 pixels.
        for (const float half : {185.0f, 92.0f, 46.0f}) {
            fingers.TouchMove(1, {cx - half, cy});
            fingers.TouchMove(2, {cx + half, cy});
            run(1);
        }
        fingers.TouchUp(1);
        fingers.TouchUp(2);
        run(5);
        const auto* scrolling = FindObjectOfType<LevelEditorScrolling>();
        ASSERT_NE(scrolling, nullptr);
        // The same depth is expected at both shapes, although the pinch is in fixed pixels: the
        // far end decides it, not the window's width.
        EXPECT_NEAR(scrolling->CameraPos().z, -17.0f, 1e-3f);
        const Screenshot::Image far = shoot("editor-zoomed-out");
        EXPECT_LT(GroundPixels(far), groundAtStart * 0.8) << "the level seen from further away";
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelEditorScreenshotTest,
                         ::testing::Values(Shape{1280, 720, "16x9"}, Shape{1562, 720, "217x100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
