/*
 * Opens the game's SDL window with its OpenGL context, feeds its events to the application and the
 * input source, and drives and paces the frames. `Open` has `Create` build everything into a
 * `Handles`, which the constructor then takes over, handing the back end to the render module and
 * keeping only a plain pointer to it. In `RunLoop` each turn pumps events, runs one frame and then
 * waits as `PaceFrame` decides, while `EndFrame` does the swap. Teardown has an order: `Quit`
 * drops the back end while the context exists, and the destructor then deletes context, window and
 * video reference.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/storage/StoredSettings.h"

namespace platform {

namespace {

// SDL's subsystems are process-wide; every window holds one reference to them.
int s_videoUsers = 0;

// Takes one reference to SDL's video. The count rises only on success, so a failed call must not
// be matched by `StopVideo`.
bool StartVideo(std::string& error) {
    if (s_videoUsers == 0) {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (!(asked && *asked) && !(x11 && *x11) && !(wayland && *wayland)) {
            // Nothing to show a window on; asking SDL would only add its own complaints.
            error = "no display (no X11 or Wayland display to open a window on)";
            return false;
        }
        // SDL reads this hint while its video starts, so it has to be set before the init call;
        // otherwise SDL keeps the screensaver off.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            error = std::string("no display: ") + SDL_GetError();
            return false;
        }
        // Without a display SDL falls back on drivers that show nothing; a game window there
        // would run unseen. They serve only when asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
        // SDL_VIDEODRIVER may hold a comma-separated list, hence the substring search: "x11,dummy"
        // counts as asking for "dummy".
        if (invisible && !(asked && std::strstr(asked, driver))) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
            error = "no display (no X11 or Wayland display to open a window on)";
            return false;
        }
    }
    ++s_videoUsers;
    return true;
}

// Gives back one successful `StartVideo`; the last user shuts the subsystems down.
void StopVideo() {
    if (--s_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

}  // namespace

// Expects the context to be current, as `Create` leaves it. The handles arrive as const, and
// `backend` is mutable so that it can still be moved out of them.
Window::Window(Application& app, const Config& config, const Handles& handles)
    : _app(app), _config(config), _window(handles.window), _context(handles.context), _fullScreen(handles.fullScreen),
      _videoStarted(true) {
    SetVsync(_config.vsync);
    // The pointer is read before the move on the next line, which leaves `handles.backend` null.
    _backend = handles.backend.get();
    RenderModule::Install(_app, std::move(handles.backend));
    _input = std::make_unique<SdlInputSource>(InputModule::Install(_app));
    // Comes after `_input` is made, so that the input source gets its first window metrics here.
    RefreshSize();
}

// When the application already has a window, that one is returned and `config` is not applied to
// it.
Window* Window::Open(Application& app, const Config& config, std::string* error) {
    if (Window* existing = app.Module<Window>()) return existing;
    std::string reason;
    Handles handles;
    if (!Create(config, handles, reason)) {
        // The caller says it, in its own words.
        if (error) *error = reason;
        return nullptr;
    }
    return &app.InstallModule<Window>(app, config, handles);
}

Window* Window::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<Window>() : nullptr;
}

// On success the caller owns what is in `handles` and one video reference; on failure both have
// been given back.
bool Window::Create(const Config& config, Handles& handles, std::string& error) {
    if (!StartVideo(error)) return false;
    // Undoes whatever was made so far, the back end first because its GL objects need the context.
    // The message is built before this runs, so the clean-up calls cannot replace SDL's error
    // text. It returns false so that callers can return its result directly.
    auto fail = [&](std::string message) {
        error = std::move(message);
        handles.backend.reset();
        if (handles.context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(handles.context));
        if (handles.window) SDL_DestroyWindow(handles.window);
        handles = Handles{};
        StopVideo();
        return false;
    };

    // These attributes apply to windows and contexts created afterwards, so they must precede
    // `SDL_CreateWindow`.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // A negative value defers to the stored setting, 0 means windowed and anything above 0 full
    // screen.
    handles.fullScreen = config.fullScreen >= 0 ? config.fullScreen != 0
                                                : StoredSettings::GetInt(kFullScreenSettingKey, 0) != 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (handles.fullScreen && !config.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Never larger than the display (less its panels), never smaller than the minimum.
    int width = std::max(config.width, kMinWidth), height = std::max(config.height, kMinHeight);
    SDL_Rect usable{};
    // Usable bounds below the minimum are ignored, so the clamp cannot undo the minimum. With 1200
    // × 700 usable, the default 1280 × 720 opens as 1200 × 700.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= kMinWidth && usable.h >= kMinHeight) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    handles.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, flags);
    if (!handles.window) return fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(handles.window, kMinWidth, kMinHeight);
    handles.context = SDL_GL_CreateContext(handles.window);
    if (!handles.context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(handles.window, static_cast<SDL_GLContext>(handles.context));
    // An exception from building the back end becomes an ordinary failure, so `Open` returns null
    // with the reason instead of throwing.
    try {
        handles.backend = std::make_unique<GlRenderBackend>();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    Log::Info(std::string("[Window] OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The context goes before the window it was made for, and the video reference last, since both
// calls need SDL's video running.
Window::~Window() {
    _input.reset();
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) StopVideo();
}

// Acts only while the render module still holds the back end made here; one set by someone else is
// left alone. Clearing `_backend` also makes later `EndFrame` calls skip the swap.
void Window::Quit() {
    // The back end's GL objects go while the context still exists.
    if (RenderModule* render = _app.Module<RenderModule>(); render && _backend && &render->Backend() == _backend) {
        render->SetBackend(nullptr);
        _backend = nullptr;
    }
}

// The wish is stored even without a context, because `PaceFrame` reads it. An interval of -1 lets
// a late frame swap at once instead of waiting for the next refresh; where it is refused, plain
// vsync (1) is set.
void Window::SetVsync(bool vsync) {
    _config.vsync = vsync;
    if (!_context) return;
    // Adaptive vsync first, where the driver has it.
    if (vsync && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

// The flag, the screen state and the stored setting change only after SDL has accepted the switch,
// so a refusal leaves all three as they were.
void Window::SetFullScreen(bool fullScreen) {
    if (!_window || fullScreen == _fullScreen) return;
    if (SDL_SetWindowFullscreen(_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("[Window] full screen not available: ") + SDL_GetError());
        return;
    }
    _fullScreen = fullScreen;
    Screen::SetFullScreen(fullScreen);
    StoredSettings::SetInt(kFullScreenSettingKey, fullScreen ? 1 : 0);
    StoredSettings::Save();
    RefreshSize();
}

// Window size is in screen coordinates and drawable size in pixels; on a high-DPI display 1280 ×
// 720 may be 2560 × 1440 pixels. The input source gets both. An empty drawable keeps the last
// size.
void Window::RefreshSize() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    if (pw <= 0 || ph <= 0) return;  // minimised
    _pixelWidth = pw;
    _pixelHeight = ph;
    Screen::SetSize(pw, ph);
    if (_input) _input->SetWindowMetrics(w, h, pw, ph);
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: _app.SetFocused(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: _app.SetFocused(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_minimized) {
                _minimized = true;
                _app.SetPaused(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Only a pause that minimising caused is lifted: maximising a window that was not
            // minimised leaves the application's pause state alone.
            if (_minimized) {
                _minimized = false;
                _app.SetPaused(false);
            }
            RefreshSize();
            break;
        case SDL_WINDOWEVENT_CLOSE: _app.Quit(); break;
        default: break;
    }
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: _app.Quit(); continue;
            case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
            case SDL_KEYDOWN:
                // Repeats are ignored, or holding the key would flip the mode over and over. The
                // `continue` keeps the shortcut's key press from the input source.
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
                                          (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                    SetFullScreen(!_fullScreen);
                    continue;
                }
                break;
            default: break;
        }
        // Focus changes always reach the input source, so held keys are released.
        if (_config.forwardInput || event.type == SDL_WINDOWEVENT) _input->HandleEvent(event);
    }
}

// SDL gives a negative index when it cannot tell the window's display, and a rate of 0 when the
// rate is unknown; these fall back to display 0 and to 60.
int Window::DisplayRate() const {
    SDL_DisplayMode mode{};
    const int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::PaceFrame(std::chrono::steady_clock::time_point frameStart) {
    using Clock = std::chrono::steady_clock;
    if (_minimized) {
        PaceFrameTo(frameStart, 0.1);
        return;
    }
    const int target = Time::TargetFrameRate();
    // A target of 30 gives 33.3 ms a frame; with no target, a 60 Hz display gives 16.7 ms.
    const double targetSeconds = 1.0 / (target > 0 ? target : DisplayRate());
    if (!_config.vsync) {
        PaceFrameTo(frameStart, targetSeconds);
        return;
    }
    // A frame that waited for the display took about a refresh period at least; one that came
    // back much sooner did not wait, and then the target rate is kept here.
    const double elapsed = std::chrono::duration<double>(Clock::now() - frameStart).count();
    // At 60 Hz the limit is 13.3 ms: a frame back after 2 ms did not wait and is held to the
    // target time, while one of 15 ms is taken to have waited.
    if (elapsed < 0.8 / DisplayRate()) PaceFrameTo(frameStart, targetSeconds);
}

// The deadline counts from the frame's start, so time already spent working is included, and a
// deadline that has passed returns at once.
void Window::PaceFrameTo(std::chrono::steady_clock::time_point frameStart, double seconds) {
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_until(frameStart +
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// Frame time runs from one frame's start to the next and so includes the pacing wait; the first is
// close to zero. A quit read by `PumpEvents` ends the loop only at the next check, after that
// turn's `RunFrame`.
void Window::RunLoop(double fixedFrameTime, int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int frames = 0;
    while (!_app.HasQuit()) {
        PumpEvents();
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (fixedFrameTime > 0.0) dt = fixedFrameTime;
        _app.RunFrame(dt);
        // Leaves before pacing, so the last counted frame is not followed by a wait.
        if (maxFrames > 0 && ++frames >= maxFrames) break;
        PaceFrame(now);
    }
}

// Requests are served even when nothing can be drawn, then with false and no size.
void Window::EndFrame() {
    if (!_window || !_backend) {
        Screenshot::ServeRequests(false, 0, 0);
        return;
    }
    // Must come before the swap, after which the back buffer's contents are undefined.
    if (Screenshot::HasRequests()) Screenshot::ServeRequests(true, _pixelWidth, _pixelHeight);
    if (const bool visible = Screen::CursorVisible(); visible != _cursorVisible) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        _cursorVisible = visible;
    }
    SDL_GL_SwapWindow(_window);
}

}  // namespace platform
