#pragma once

namespace platform {

/// The screen in pixels; headless runs have one too, settable by tests and tools.
struct ScreenState {
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullScreen = false;
    float dpi = 160.0f;
};

namespace Screen {
int Width();
int Height();
float Dpi();
bool FullScreen();
void SetFullScreen(bool fullScreen);
/// Sets the pixel size (the window does this from its drawable size).
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace platform
