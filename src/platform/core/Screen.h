#pragma once

namespace platform {

/// The screen in pixels; headless runs have one too, settable by tests and tools.
struct ScreenState {
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool fullScreen = false;
    bool cursorVisible = true;
    float dpi = 160.0f;
};

namespace Screen {
int Width();
int Height();
float Dpi();
bool FullScreen();
void SetFullScreen(bool fullScreen);
/// Whether the mouse pointer is drawn over the window (a kiosk hides it); the window applies it
/// at the end of the frame.
bool CursorVisible();
void SetCursorVisible(bool visible);
/// Sets the pixel size (the window does this from its drawable size).
void SetSize(int width, int height);
}  // namespace Screen

}  // namespace platform
