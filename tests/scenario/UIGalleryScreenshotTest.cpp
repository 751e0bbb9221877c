/*
 * Draws the UI gallery scene in a real window and judges it by pixels read back from saved
 * screenshots. The places to look at come from the live scene: an object is found by name, its
 * rectangle on the screen is taken, and pixels are read relative to that rectangle. Two pictures
 * are taken, one at rest and one with a scripted finger held on a button, and the second is judged
 * against the first. The text checks at the end go back to the picture taken at rest.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScenes.h"
#include "scenes/UIGalleryScene.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

using namespace platform;

namespace {

// Searches depth first through the loaded scenes in order, so of several objects with one name the
// first met is returned; null when there is none.
GameObject* FindNamed(const char* name) {
    // A std::function and not a plain auto lambda, because the body has to call itself by name.
    std::function<GameObject*(Transform&)> search = [&](Transform& t) -> GameObject* {
        if (t.GetGameObject().Name() == name) return &t.GetGameObject();
        for (Transform* child : t.Children())
            if (GameObject* found = search(*child)) return found;
        return nullptr;
    };
    for (const auto& scene : Application::Current().LoadedScenes())
        for (GameObject* root : scene->RootObjects())
            if (GameObject* found = search(root->GetTransform())) return found;
    return nullptr;
}

// A missing object fails the test but does not end it: the caller gets an empty rectangle and goes
// on.
Rect ScreenRectOf(const char* name) {
    GameObject* object = FindNamed(name);
    EXPECT_TRUE(object) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
}

bool Near(Color a, Color b, float tolerance = 0.04f) { return testsupport::ColorsNear(a, b, tolerance); }

// Pixels in `area` that differ clearly from the panel behind them: the ink of a text.
int InkPixels(const Screenshot::Image& image, Rect area, Color background) {
    // The threshold of 0.2 is well above the 0.04 used to match colours, so faint differences from
    // the background do not count as ink.
    return testsupport::InkPixels(image, area, background, 0.2f);
}

}  // namespace

// The gallery drawn in a window: the filled bar shows its colour up to its fill and the track
// after it, a button's colour darkens while a finger holds it, and the texts put ink on their
// panels (Latin, Cyrillic and the CJK fallback alike).
TEST(UIGalleryScreenshotTest, FillsButtonStatesAndTextsShowOnScreen) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const int width = 1280, height = 720;
    // The application and the window get the same size, so a ScreenRect can be used directly as a
    // pixel position in the picture.
    Application app(ApplicationConfig{.screenWidth = width, .screenHeight = height, .echoLog = false});
    game::InstallGameModules(app);
    Window::Config config;
    config.width = width;
    config.height = height;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    game::RegisterUIGalleryScene(app);
    app.LoadScene(game::kUIGallerySceneName, LoadSceneModeEnum::Single);

    const auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-gallery-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The capture is asked for before RunFrame, as that frame is the one drawn into the file,
    // which is then read back. Each shot therefore also moves the scene on by 0.02 seconds.
    auto shoot = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        window->PumpEvents();
        Screenshot::CaptureScreenshot(path);
        app.RunFrame(0.02);
        auto image = Screenshot::LoadPng(path);
        EXPECT_TRUE(image) << path;
        // The variable names a folder that must exist already, as copy_file does not create it.
        // The copy outlives the temporary folder, which is removed at the end of the test.
        if (const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return image.value_or(Screenshot::Image{});
    };
    // Ten frames of 0.02 seconds let the scene run for 0.2 seconds before the first picture.
    for (int frame = 0; frame < 10; ++frame) {
        window->PumpEvents();
        app.RunFrame(0.02);
    }
    const Screenshot::Image normal = shoot("gallery.png");
    ASSERT_EQ(normal.width, width);

    const Color gold{1.0f, 0.784f, 0.290f, 1}, track{0.176f, 0.220f, 0.345f, 1},
        panel{0.133f, 0.169f, 0.271f, 1};
    const Rect bar = ScreenRectOf("ProgressBar");
    const float midY = bar.Center().y;
    // One sample at 30% of the width and one at 85%: the test passes only while the bar's fill
    // ends between the two.
    EXPECT_TRUE(Near(normal.Pixel(static_cast<int>(bar.x + bar.width * 0.3f), static_cast<int>(midY)), gold));
    EXPECT_TRUE(
        Near(normal.Pixel(static_cast<int>(bar.x + bar.width * 0.85f), static_cast<int>(midY)), track));

    const Rect play = ScreenRectOf("PlayButton");
    const int px = static_cast<int>(play.x + 12),
              py = static_cast<int>(play.Center().y);  // left of the caption
    const Color released = normal.Pixel(px, py);
    EXPECT_TRUE(Near(released, {0.310f, 0.765f, 0.969f, 1}));

    // The finger presses the centre, while the colour is read near the left edge, where the
    // caption does not cover it. Eight frames and the shot's own give the button 0.18 seconds to
    // change colour.
    InputModule::Current()->Scripted().TouchDown(0, play.Center());
    for (int frame = 0; frame < 8; ++frame) {
        window->PumpEvents();
        app.RunFrame(0.02);
    }
    const Screenshot::Image pressed = shoot("gallery-pressed.png");
    const Color held = pressed.Pixel(px, py);
    // With the released colour above, the channels add up to about 2.04, so the held ones must
    // stay below about 1.74.
    EXPECT_LT(held.r + held.g + held.b, (released.r + released.g + released.b) * 0.85f);
    InputModule::Current()->Scripted().TouchUp(0);

    // Of the three names only "Title" starts with a T; it is measured against its own darker
    // background, the other two against the panel's.
    for (const char* name : {"Title", "Sample", "Markup"})
        EXPECT_GT(
            InkPixels(normal, ScreenRectOf(name), name[0] == 'T' ? Color{0.086f, 0.110f, 0.180f, 1} : panel),
            40)
            << name;
    std::filesystem::remove_all(folder);
}
