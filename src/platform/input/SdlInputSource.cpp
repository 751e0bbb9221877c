/*
 * Translates SDL events into the module's InputEvents. HandleEvent queues zero or more events for
 * one SDL event, in the order the module must apply them, and returns true for those it takes as
 * its own; window events return false even when they queue something. The left mouse button acts
 * as finger 0, while real fingers get small ids from 1, kept in _fingers until they lift.
 * Positions turn from SDL's top-left origin into pixels from the bottom left, using the sizes last
 * given to SetWindowMetrics. Losing the focus or a pad queues releases for what might still be
 * held.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"

namespace platform {

namespace {

InputEvent Make(InputEvent::KindEnum kind, int code, Vector2 position = {}, float value = 0.0f) {
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.position = position;
    event.value = value;
    return event;
}

// Relies on KeyCodeEnum keeping A to Z and Alpha0 to Alpha9 consecutive, as SDL's keycodes are:
// SDLK_c is 2 past SDLK_a and gives the enumerator 2 past A. None means that the key has no
// counterpart.
KeyCodeEnum FromKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<KeyCodeEnum>(static_cast<int>(KeyCodeEnum::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<KeyCodeEnum>(static_cast<int>(KeyCodeEnum::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE:
            return KeyCodeEnum::Space;
        case SDLK_UP:
            return KeyCodeEnum::UpArrow;
        case SDLK_DOWN:
            return KeyCodeEnum::DownArrow;
        case SDLK_LEFT:
            return KeyCodeEnum::LeftArrow;
        case SDLK_RIGHT:
            return KeyCodeEnum::RightArrow;
        case SDLK_LSHIFT:
            return KeyCodeEnum::LeftShift;
        case SDLK_RSHIFT:
            return KeyCodeEnum::RightShift;
        case SDLK_LCTRL:
            return KeyCodeEnum::LeftControl;
        case SDLK_RCTRL:
            return KeyCodeEnum::RightControl;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCodeEnum::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCodeEnum::Escape;  // a device's back key acts as escape
        case SDLK_BACKSPACE:
            return KeyCodeEnum::Backspace;
        case SDLK_DELETE:
            return KeyCodeEnum::Delete;
        case SDLK_TAB:
            return KeyCodeEnum::Tab;
        case SDLK_F11:
            return KeyCodeEnum::F11;
        default:
            return KeyCodeEnum::None;
    }
}

// Used when the keycode has no match, as keycodes follow the keyboard layout and scancodes the
// physical key. On a French layout the unshifted digit row gives symbols, yet its first key still
// gives Alpha1 here.
KeyCodeEnum FromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<KeyCodeEnum>(static_cast<int>(KeyCodeEnum::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<KeyCodeEnum>(static_cast<int>(KeyCodeEnum::Alpha1) + (code - SDL_SCANCODE_1));
    // SDL orders these scancodes 1 to 9 and then 0, so 0 cannot share the range above.
    if (code == SDL_SCANCODE_0) return KeyCodeEnum::Alpha0;
    return FromKeycode(SDL_SCANCODE_TO_KEYCODE(code));
}

// SDL names a pad's buttons by position and tells its family; PlayStation pads mark theirs with
// shapes. (Nintendo pads come with their letters where the labels say, by SDL's default.)
ControllerLabelsEnum LabelsOf(SDL_GameController* controller) {
    if (!controller) return ControllerLabelsEnum::Letters;
    switch (SDL_GameControllerGetType(controller)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return ControllerLabelsEnum::Shapes;
        default:
            return ControllerLabelsEnum::Letters;
    }
}

// For a button not listed here it returns false and leaves out untouched, so the caller must check
// the result before using it.
bool FromControllerButton(uint8_t button, ControllerButtonEnum& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = ControllerButtonEnum::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = ControllerButtonEnum::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = ControllerButtonEnum::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = ControllerButtonEnum::North;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = ControllerButtonEnum::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = ControllerButtonEnum::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = ControllerButtonEnum::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = ControllerButtonEnum::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = ControllerButtonEnum::DPadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = ControllerButtonEnum::DPadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = ControllerButtonEnum::DPadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = ControllerButtonEnum::DPadRight;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlInputSource::SdlInputSource(InputModule& module) : _module(module) { _controllers.reserve(4); }

// The pads opened in HandleEvent are owned here. SDL's controller support must still be running at
// this point.
SdlInputSource::~SdlInputSource() {
    for (SDL_GameController* controller : _controllers) SDL_GameControllerClose(controller);
}

// The window size is in the units of SDL's mouse events, which differ from pixels on high-density
// displays. Events already queued keep the positions worked out with the old sizes.
void SdlInputSource::SetWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

void SdlInputSource::PixelSize(float& width, float& height) const {
    // One unknown side makes both come from Screen, so the two sources are never mixed.
    const bool known = _pixelWidth > 0 && _pixelHeight > 0;
    width = static_cast<float>(known ? _pixelWidth : Screen::Width());
    height = static_cast<float>(known ? _pixelHeight : Screen::Height());
}

Vector2 SdlInputSource::WindowToPixels(float x, float y) const {
    float width = 0.0f, height = 0.0f;
    PixelSize(width, height);
    float scaleX = 1.0f, scaleY = 1.0f;
    // With an 800 x 600 window over 1600 x 1200 pixels the scale is 2, so (100, 50) becomes (200,
    // 1200 - 100) = (200, 1100). An unknown size leaves the scale at 1, which also avoids dividing
    // by zero.
    if (_windowWidth > 0 && _windowHeight > 0 && _pixelWidth > 0 && _pixelHeight > 0) {
        scaleX = static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth);
        scaleY = static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight);
    }
    // SDL counts rows from the top.
    return {x * scaleX, height - y * scaleY};
}

// SDL gives finger positions as fractions of the window, so no window scale is needed: on 1600 x
// 1200 pixels (0.25, 0.25) becomes (400, 900).
Vector2 SdlInputSource::NormalizedToPixels(float x, float y) const {
    float width = 0.0f, height = 0.0f;
    PixelSize(width, height);
    return {x * width, (1.0f - y) * height};
}

// Both ids are compared, because SDL's finger ids belong to one touch device. Slots with id 0 are
// free but still hold their old SDL ids, so they have to be skipped.
SdlInputSource::Finger* SdlInputSource::FindFinger(int64_t touchId, int64_t fingerId) {
    for (Finger& finger : _fingers)
        if (finger.id != 0 && finger.touchId == touchId && finger.fingerId == fingerId) return &finger;
    return nullptr;
}

// Gives the lowest id not in use, or 0 when all are taken: with 1 and 3 in use it gives 2. A
// lifted finger's id can be reused at once; the module then holds the new down back until the old
// touch has been reported as ended.
int SdlInputSource::FreeFingerId() const {
    for (int id = 1; id <= kMaxFingers; ++id) {
        const bool used =
            std::any_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
    return 0;
}

void SdlInputSource::ReleaseController() {
    // What the pad held must not stay held once it is gone; releases of buttons that were not
    // held change nothing.
    for (int button = 0; button < kControllerButtonCount; ++button)
        _module.Enqueue(Make(InputEvent::KindEnum::ControllerButtonUp, button));
    _module.Enqueue(Make(InputEvent::KindEnum::StickAxis, 0));
    _module.Enqueue(Make(InputEvent::KindEnum::StickAxis, 1));
}

// The module ignores releases of keys that are not held, so they can all be released without
// tracking which are down. Touches are cancelled rather than lifted, so the game can tell them
// from a completed touch.
void SdlInputSource::ReleaseKeysAndTouches() {
    for (int key = 1; key < kKeyCodeCount; ++key) _module.Enqueue(Make(InputEvent::KindEnum::KeyUp, key));
    if (_mouseDown) _module.Enqueue(Make(InputEvent::KindEnum::TouchCancel, 0));
    // With this cleared, a button release that still arrives later matches _mouseDown and queues
    // nothing.
    _mouseDown = false;
    for (Finger& finger : _fingers) {
        if (finger.id == 0) continue;
        _module.Enqueue(Make(InputEvent::KindEnum::TouchCancel, finger.id));
        // Frees the slot. Later motion and up events of this finger find no match and are ignored
        // until it comes down again.
        finger.id = 0;
    }
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
    using Kind = InputEvent::KindEnum;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; taking those would report one finger
            // twice, as finger 0 and under its own id.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A press or release that does not change the state, such as a second mouse pressing
            // too, counts as handled but queues nothing.
            if (down == _mouseDown) return true;
            _mouseDown = down;
            const Vector2 pixels =
                WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            _module.Enqueue(Make(Kind::MouseMove, 0, pixels));
            if (down) {
                _module.Enqueue(Make(Kind::TouchDown, 0, pixels));
            } else {
                // The up brings no position, so this move takes the finger to the point of
                // release. Queued after the up, it would be dropped by the module.
                _module.Enqueue(Make(Kind::TouchMove, 0, pixels));
                _module.Enqueue(Make(Kind::TouchUp, 0));
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Vector2 pixels =
                WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            _module.Enqueue(Make(Kind::MouseMove, 0, pixels));
            if (_mouseDown) _module.Enqueue(Make(Kind::TouchMove, 0, pixels));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float x = event.wheel.preciseX, y = event.wheel.preciseY;
            // SDL marks the event as flipped when the system reverses scrolling; negating both
            // parts keeps y positive for turning away from the player.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) x = -x, y = -y;
            _module.Enqueue(Make(Kind::MouseWheel, 0, {x, y}));
            return true;
        }

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) return false;
            Finger* finger = FindFinger(t.touchId, t.fingerId);
            const Vector2 pixels = NormalizedToPixels(t.x, t.y);
            if (event.type == SDL_FINGERDOWN) {
                // A down for a finger already tracked becomes a move, so the finger keeps its id
                // and takes no second slot.
                if (finger) {
                    _module.Enqueue(Make(Kind::TouchMove, finger->id, pixels));
                    return true;
                }
                const int id = FreeFingerId();
                if (id == 0) return true;  // more fingers than we track
                for (Finger& slot : _fingers) {
                    if (slot.id == 0) {
                        slot = Finger{t.touchId, t.fingerId, id};
                        break;
                    }
                }
                _module.Enqueue(Make(Kind::TouchDown, id, pixels));
                return true;
            }
            if (!finger) return true;
            _module.Enqueue(Make(Kind::TouchMove, finger->id, pixels));
            if (event.type == SDL_FINGERUP) {
                _module.Enqueue(Make(Kind::TouchUp, finger->id));
                finger->id = 0;
            }
            return true;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats count as handled but are dropped here, so a held key does not fill the
            // queue.
            if (event.key.repeat != 0) return true;
            KeyCodeEnum key = FromKeycode(event.key.keysym.sym);
            if (key == KeyCodeEnum::None) key = FromScancode(event.key.keysym.scancode);
            if (key == KeyCodeEnum::None) return false;
            _module.Enqueue(
                Make(event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key)));
            return true;
        }

        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            ControllerButtonEnum button{};
            if (!FromControllerButton(event.cbutton.button, button)) return false;
            InputEvent pressed = Make(event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::ControllerButtonDown
                                                                             : Kind::ControllerButtonUp,
                                      static_cast<int>(button));
            pressed.labels = LabelsOf(SDL_GameControllerFromInstanceID(event.cbutton.which));
            _module.Enqueue(pressed);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int axis = event.caxis.axis;
            if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
            // SDL's range is -32768..32767 with y growing downwards; ours is [-1, 1] with y up.
            float value = std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
            // SDL's lowest value, -32768, gives about -1.00003 and was raised to -1 above, so a
            // stick pushed fully up ends at exactly 1.
            if (axis == SDL_CONTROLLER_AXIS_LEFTY) value = -value;
            _module.Enqueue(Make(Kind::StickAxis, axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, {}, value));
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("[Input] could not open game controller: ") + SDL_GetError());
                return true;
            }
            if (std::find(_controllers.begin(), _controllers.end(), controller) == _controllers.end())
                _controllers.push_back(controller);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // `which` is an instance id here.
            SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
            if (auto it = std::find(_controllers.begin(), _controllers.end(), controller);
                controller && it != _controllers.end()) {
                // Closing ends our use of the pointer, so it leaves the list too, or the
                // destructor would close it again.
                SDL_GameControllerClose(controller);
                _controllers.erase(it);
            }
            // Outside the check above, so the releases are queued even if the pad was never opened
            // here.
            ReleaseController();
            return true;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus never reach us; without
            // this a key or finger held when the focus went would stay held.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeysAndTouches();
            // Only the pointer goes: finger 0 stays down if the button is held, and the next
            // MouseMove brings the pointer back.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) _module.Enqueue(Make(Kind::MouseLeave, 0));
            return false;  // the window handles the focus itself
        default:
            return false;
    }
}

}  // namespace platform
