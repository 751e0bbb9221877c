#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Application.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/ui/Image.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/ui/UITestScene.h"

using namespace platform;

namespace {

// A checkerboard of single black and white texels.
std::shared_ptr<Texture> Checker(int size) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t v = (x + y) % 2 ? 255 : 0;
            rgba.insert(rgba.end(), {v, v, v, 255});
        }
    return Texture::FromPixels(size, size, std::move(rgba));
}

}  // namespace

// Art drawn far smaller than its size: a trilinear picture shows the average of what it covers
// (an even grey for a fine checkerboard), where plain bilinear sampling picks texels here and
// there and shows a noisy pattern of black and white.
TEST(InterfaceTextureTest, TrilinearArtDrawnSmallShowsTheAverageOfItsTexels) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const int width = 320, height = 180;
    Application app(ApplicationConfig{.screenWidth = width, .screenHeight = height, .echoLog = false});
    InputModule::Install(app);
    RenderModule::Install(app);
    Window::Config config;
    config.width = width;
    config.height = height;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    std::string error;
    Window* window = Window::Open(app, config, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    app.RegisterScene("Textures", [](Scene&) {});
    app.LoadScene("Textures", LoadSceneModeEnum::Single);

    Canvas& canvas = testsupport::MakeCanvas();
    canvas.SetScaleMode(Canvas::ScaleModeEnum::ConstantPixelSize);
    canvas.SetConstantScaleFactor(1);
    auto plain = Checker(256), trilinear = Checker(256);
    trilinear->SetFilter(Texture::FilterEnum::Trilinear);
    struct Drawn {
        std::shared_ptr<Texture> texture;
        float x;
    };
    const Drawn drawn[] = {{plain, 40}, {trilinear, 180}};
    for (const Drawn& d : drawn)
        testsupport::Element("Picture", canvas.GetGameObject(), {0, 0}, {0, 0}, {d.x, 60}, {41, 41}, {0, 0})
            .GetGameObject()
            .AddComponent<Image>()
            .SetSprite(Sprite::Create(d.texture));

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("quillibar-ui-textures-" + std::to_string(getpid()) + ".png"))
                                 .string();
    window->PumpEvents();
    Screenshot::CaptureScreenshot(path);
    app.RunFrame(0.02);
    auto image = Screenshot::LoadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(image);

    // The spread of brightness over the inside of each picture (screen pixels from the bottom left).
    auto spread = [&](float left) {
        float lowest = 1, highest = 0;
        for (int y = 63; y < 98; ++y)
            for (int x = static_cast<int>(left) + 3; x < static_cast<int>(left) + 38; ++x) {
                const Color c = image->Pixel(x, y);
                lowest = std::min(lowest, c.r);
                highest = std::max(highest, c.r);
            }
        return std::pair{lowest, highest};
    };
    const auto [plainLow, plainHigh] = spread(40);
    const auto [low, high] = spread(180);
    EXPECT_GT(plainHigh - plainLow, 0.3f);  // the pattern shows through without the chain
    EXPECT_GT(low, 0.4f);
    EXPECT_LT(high, 0.6f);
}
