#pragma once

// Pictures of the real game in a window: opening one for a test, running frames in it and
// catching what it shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Application.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace testsupport {

/// A window of `width` x `height` installed on `app`: not full screen, no vsync, input not
/// forwarded (tests script it). Null, with `error` set, where none opens.
inline platform::Window* OpenTestWindow(platform::Application& app, int width, int height,
                                        std::string* error) {
    platform::Window::Config config;
    config.width = width;
    config.height = height;
    config.fullScreen = 0;
    config.vsync = false;
    config.forwardInput = false;
    return platform::Window::Open(app, config, error);
}

/// Runs `frames` frames of 0.02 s, the window's events pumped before each.
inline void RunWindowFrames(platform::Application& app, platform::Window& window, int frames) {
    for (int i = 0; i < frames; ++i) {
        window.PumpEvents();
        app.RunFrame(0.02);
    }
}

/// What the window shows, caught into `path` and read back (the capture is taken at the end of
/// the frame that runs here). An empty image, and a failed expectation, where it cannot be read.
/// QUILLIBAR_KEEP_SCREENSHOTS=DIR keeps a copy of the picture in DIR.
inline platform::Screenshot::Image ShootWindow(platform::Application& app, platform::Window& window,
                                               const std::filesystem::path& path) {
    window.PumpEvents();
    platform::Screenshot::CaptureScreenshot(path.string());
    app.RunFrame(0.02);
    auto image = platform::Screenshot::LoadPng(path.string());
    EXPECT_TRUE(image) << path.string();
    if (const char* keep = std::getenv("QUILLIBAR_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / path.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    return image.value_or(platform::Screenshot::Image{});
}

}  // namespace testsupport
