#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Application.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

class GlRenderBackend;
class SdlInputSource;

/// The game's desktop window: an SDL2 window with an OpenGL 3.3 core context that the render
/// module draws into through `GlRenderBackend`, and whose events feed the input module (through
/// `SdlInputSource`) and the application: focus changes become `SetFocused`, minimising and
/// restoring become `SetPaused(true/false)`, closing quits.
///
/// F11 (or Alt+Return) toggles full screen, kept in the stored setting "WindowFullScreen" (int,
/// 1 full screen) so the next start opens the same way. The screen size (`Screen::SetSize`)
/// follows the drawable size in pixels. The window is never smaller than `kMinWidth` ×
/// `kMinHeight` nor, when it opens, larger than the display.
///
/// With vsync on, frames wait for the display; where vsync does not hold (no compositor, a
/// virtual display, a driver that ignores it) and with vsync off, `PaceFrame` keeps frames to
/// `Time::TargetFrameRate()` (the display's rate when none is set), so a window never spins.
///
/// Only a real display opens a window: SDL's offscreen and dummy drivers count as none unless
/// SDL_VIDEODRIVER asks for them by name.
///
/// One window per application; main thread only. The module is owned by the application; the
/// SDL video subsystem stays up while it lives.
class Window : public ApplicationModule {
public:
    static constexpr const char* kFullScreenSettingKey = "WindowFullScreen";

    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 180;

    struct Config {
        std::string title = "Quillibar";
        int width = 1280;  ///< window size in screen coordinates
        int height = 720;
        /// Full screen from the start; unset: from the stored setting.
        int fullScreen = -1;
        bool vsync = true;
        /// Keep the window off the screen (tests, tools).
        bool hidden = false;
        /// Whether SDL's mouse, touch, key and controller events reach the input module
        /// (off while a replay plays). Window events are handled either way.
        bool forwardInput = true;
    };

    /// What `Open` makes before the window is installed.
    struct Handles {
        SDL_Window* window = nullptr;
        void* context = nullptr;
        mutable std::unique_ptr<GlRenderBackend> backend;
        bool fullScreen = false;
    };

    /// Use `Open`; public for the application's module installation.
    Window(Application& app, const Config& config, const Handles& handles);

    /// Opens the window and installs it on `app` together with the render module's OpenGL back
    /// end and the input module. Returns null, with the reason in `error`, when no display can
    /// be opened or the context cannot be made; `app` is then left as it was.
    static Window* Open(Application& app, const Config& config, std::string* error = nullptr);
    /// The window of the current application, or null.
    static Window* Current();

    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads the pending SDL events. `RunLoop` calls it before each frame; drivers of their own
    /// loop call it likewise, so that this frame's input step sees them.
    void PumpEvents();
    /// Runs frames until the application quits: real frame times, or `fixedFrameTime` seconds
    /// per frame when it is above 0 (replays). `maxFrames` > 0 stops after that many frames.
    void RunLoop(double fixedFrameTime = 0.0, int maxFrames = 0);
    /// After a frame that began at `frameStart` (drawn and swapped): waits as long as the frame
    /// rate needs, as described above; a minimised window idles at ten frames a second.
    void PaceFrame(std::chrono::steady_clock::time_point frameStart);
    /// Waits until `seconds` after `frameStart` (frames that keep a recorded pace).
    void PaceFrameTo(std::chrono::steady_clock::time_point frameStart, double seconds);
    /// The display's refresh rate in frames a second (60 when the display does not tell).
    int DisplayRate() const;

    void SetFullScreen(bool fullScreen);
    bool FullScreen() const { return _fullScreen; }
    void SetForwardInput(bool forward) { _config.forwardInput = forward; }
    void SetVsync(bool vsync);
    int PixelWidth() const { return _pixelWidth; }
    int PixelHeight() const { return _pixelHeight; }
    SDL_Window* Handle() const { return _window; }
    GlRenderBackend& Backend() const { return *_backend; }

    /// After the frame's drawing: screenshots, then the swap.
    void EndFrame() override;
    void Quit() override;

private:
    static bool Create(const Config& config, Handles& handles, std::string& error);
    void HandleWindowEvent(const SDL_Event& event);
    void RefreshSize();

    Application& _app;
    Config _config;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    GlRenderBackend* _backend = nullptr;  // owned by the render module
    std::unique_ptr<SdlInputSource> _input;
    bool _fullScreen = false;
    bool _cursorVisible = true;  // as SDL shows it
    bool _minimized = false;
    int _pixelWidth = 0, _pixelHeight = 0;
    bool _videoStarted = false;
};

}  // namespace platform
