#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

// SDL's event type, declared the way SDL declares it so that users of this header need no SDL
// headers.
union SDL_Event;
struct _SDL_GameController;

namespace platform {

class InputModule;

/// Turns the window's SDL events into input events on an `InputModule`'s queue, the path
/// scripted input takes too:
/// - the left mouse button is finger 0 (mouse events SDL makes up from touches are skipped);
/// - touch fingers get small ids from 1 up, reused once a finger lifts (touch events SDL makes up
///   from the mouse are skipped);
/// - keys map by key code (the letter printed on the key), falling back to the physical
///   position for keys without a code we know; key repeats are skipped;
/// - game controllers: buttons by position (A → South, B → East, X → West, Y → North, ...),
///   the left stick, opened when added and closed when removed (what they held is released);
/// - when the window loses the focus, held keys are released and fingers cancelled.
/// Positions become pixels with the origin at the bottom-left corner.
///
/// Main thread only, like SDL's event loop. Opened controllers are closed by the destructor.
class SdlInputSource {
public:
    /// Fingers tracked at once; more are ignored until one lifts.
    static constexpr int kMaxFingers = 16;

    /// `module` must outlive this source.
    explicit SdlInputSource(InputModule& module);
    ~SdlInputSource();
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    /// The window's size in SDL's window coordinates and its drawable size in pixels (they
    /// differ on high-density screens). Until set, window coordinates are taken as pixels of
    /// a screen of Screen::Width() × Screen::Height().
    void SetWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    /// Translates one event; returns whether it was an input event this source used.
    bool HandleEvent(const SDL_Event& event);

    /// Controllers opened so far and still attached.
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }

private:
    struct Finger {
        int64_t touchId = 0;
        int64_t fingerId = 0;
        int id = 0;  // the finger id reported to the game; 0 when the slot is free
    };

    Vector2 WindowToPixels(float x, float y) const;
    Vector2 NormalizedToPixels(float x, float y) const;
    void PixelSize(float& width, float& height) const;
    Finger* FindFinger(int64_t touchId, int64_t fingerId);
    int FreeFingerId() const;
    void ReleaseController();
    /// Cancels every finger and releases every key.
    void ReleaseKeysAndTouches();

    InputModule& _module;
    int _windowWidth = 0;
    int _windowHeight = 0;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    bool _mouseDown = false;
    std::array<Finger, kMaxFingers> _fingers{};
    std::vector<_SDL_GameController*> _controllers;
};

}  // namespace platform
