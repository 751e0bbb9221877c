/*
 * Reads and writes the current application's screen state through free functions; the setters only
 * store values.
 */
#include "platform/core/Screen.h"

#include "platform/core/Application.h"

namespace platform::Screen {

int Width() { return Application::Current().GetScreen().width; }
int Height() { return Application::Current().GetScreen().height; }
float Dpi() { return Application::Current().GetScreen().dpi; }
bool FullScreen() { return Application::Current().GetScreen().fullScreen; }
void SetFullScreen(bool fullScreen) { Application::Current().GetScreen().fullScreen = fullScreen; }
bool CursorVisible() { return Application::Current().GetScreen().cursorVisible; }
void SetCursorVisible(bool visible) { Application::Current().GetScreen().cursorVisible = visible; }
void SetSize(int width, int height) {
    auto& screen = Application::Current().GetScreen();
    // Sizes below 1 become 1, so SetSize(0, -5) stores 1 by 1 and a ratio of width to height never
    // divides by zero.
    screen.width = width > 0 ? width : 1;
    screen.height = height > 0 ? height : 1;
}

}  // namespace platform::Screen
