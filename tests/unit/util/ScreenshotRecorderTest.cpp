#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/util/ScreenshotRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "support/TempFolder.h"
#include "unit/render/GlTestDisplay.h"

using namespace platform;

namespace {

void ExpectNear(Color actual, Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

}  // namespace

// A black and a white pixel side by side, twice as large: the outer pixels keep their colours
// and the two between mix a quarter and three quarters of the way across.
TEST(ScreenshotEnlargementTest, NewPixelsMixTheNearestOnesAndEdgesHold) {
    Screenshot::Image image;
    image.width = 2;
    image.height = 1;
    image.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    const Screenshot::Image large = Screenshot::Enlarged(image, 2);
    ASSERT_EQ(large.width, 4);
    ASSERT_EQ(large.height, 2);
    const float expected[] = {0.0f, 0.25f, 0.75f, 1.0f};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_NEAR(large.Pixel(x, y).r, expected[x], 0.005f) << x << "," << y;
            EXPECT_EQ(large.Pixel(x, y).a, 1.0f);
        }
    EXPECT_EQ(Screenshot::Enlarged(image, 1).rgba, image.rgba);
}

TEST(ScreenshotEnlargementTest, TheFactorIsAtLeastOneAndKeepsThePictureWithinItsLargestSide) {
    struct Case {
        int width, height, superSize, usable;
    };
    for (Case c :
         {Case{1920, 1080, 1, 1}, Case{1920, 1080, 0, 1}, Case{1920, 1080, -3, 1}, Case{1920, 1080, 4, 4},
          Case{1920, 1080, 100, 8}, Case{1080, 2344, 9, 6}, Case{20000, 10, 2, 1}})
        EXPECT_EQ(Screenshot::UsableSuperSize(c.width, c.height, c.superSize), c.usable)
            << c.width << "x" << c.height << " at " << c.superSize;
}

// In a window, a recorder with an enlargement of 2 writes its shot at twice the window's width
// and height, and what it shows is the frame itself: a red square over a green clear colour,
// pixel for pixel the window's own picture of the same frame.
TEST(ScreenshotRecorderTest, ShotsAreTakenAtTheirEnlargement) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    constexpr int kWidth = 320, kHeight = 180;
    Application app(ApplicationConfig{.screenWidth = kWidth, .screenHeight = kHeight, .echoLog = false});
    Window::Config config;
    config.width = kWidth;
    config.height = kHeight;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    testsupport::TempFolder folder("quillibar-recorder");

    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
    camera.SetFieldOfView(60.0f);
    auto square = std::make_shared<Mesh>("square");
    const Vector3 corners[] = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}};
    const Vector3 normals[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    square->SetVertices(corners);
    square->SetNormals(normals);
    square->SetTriangles(triangles);
    GameObject& drawn = GameObject::Create("Square");
    drawn.AddComponent<MeshFilter>().SetMesh(square);
    auto material = std::make_shared<Material>("Unlit");
    material->SetColor({1, 0, 0, 1});
    drawn.AddComponent<MeshRenderer>().SetSharedMaterial(material);

    game::ScreenshotRecorder& recorder =
        GameObject::Create("Recorder").AddComponent<game::ScreenshotRecorder>();
    game::ScreenshotRecorder::Settings settings;
    settings.folder = folder / "shots";
    settings.recordingType = game::ScreenshotRecorder::RecordingType::Interval;
    settings.interval = 2;
    settings.superSize = 2;
    recorder.SetSettings(settings);

    // Frames run until the recorder asks for its first shot; the window's own picture of that
    // frame is asked for beside it.
    int shotFrame = -1;
    for (int frame = 0; frame < 10 && shotFrame < 0; ++frame) {
        window->PumpEvents();
        const int before = recorder.ShotsRequested();
        const int frameCount = Time::FrameCount() + 1;
        Screenshot::CaptureScreenshot(folder / "window.png");
        app.RunFrame(0.02);
        if (recorder.ShotsRequested() > before) shotFrame = frameCount;
    }
    ASSERT_GT(shotFrame, 0) << "the recorder took no shot";
    const std::string shotPath = game::ScreenshotRecorder::FileName(settings.folder, shotFrame);
    std::string readError;
    const auto shot = Screenshot::LoadPng(shotPath, &readError);
    const auto plain = Screenshot::LoadPng(folder / "window.png");
    ASSERT_TRUE(shot) << readError;
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, kWidth);
    EXPECT_EQ(plain->height, kHeight);
    ASSERT_EQ(shot->width, 2 * kWidth);
    ASSERT_EQ(shot->height, 2 * kHeight);

    const Vector3 middle = camera.WorldToScreenPoint({0, 0, 5});
    const int mx = static_cast<int>(middle.x), my = static_cast<int>(middle.y);
    ExpectNear(shot->Pixel(2 * mx, 2 * my), {1, 0, 0, 1}, "the square");
    ExpectNear(shot->Pixel(4, 4), plain->Pixel(2, 2), "the clear colour");
    EXPECT_GT(shot->Pixel(4, 4).g, 0.8f);
    EXPECT_LT(shot->Pixel(4, 4).r, 0.2f);
    for (int y = 2; y < kHeight - 2; y += 7)
        for (int x = 2; x < kWidth - 2; x += 7) {
            const Color small = plain->Pixel(x, y);
            const Color large = shot->Pixel(2 * x, 2 * y);
            // Inside flat areas (the pixel and its eight neighbours alike) the enlargement is the
            // frame's own colour.
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) flat = flat && plain->Pixel(x + dx, y + dy) == small;
            if (flat) ExpectNear(large, small, std::to_string(x) + "," + std::to_string(y));
        }
}
