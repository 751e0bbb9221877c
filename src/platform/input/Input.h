#pragma once

#include <string_view>

#include "platform/core/Math.h"

namespace platform {

/// The life of one finger on the screen. A finger reports `Began` in the frame it comes down,
/// then `Moved` or `Stationary` in each later frame it stays down, and `Ended` (lifted) or
/// `Canceled` (taken away by the system) in exactly one frame after that.
enum class TouchPhaseEnum { Began, Moved, Stationary, Ended, Canceled };

/// One finger as the input step of the current frame left it.
struct Touch {
    /// Stable for as long as the finger stays down; the mouse is finger 0.
    int fingerId = -1;
    /// Pixels, origin at the bottom-left corner of the screen.
    Vector2 position;
    /// Pixels moved since the previous frame (zero in the frame the finger came down).
    Vector2 deltaPosition;
    TouchPhaseEnum phase = TouchPhaseEnum::Canceled;
};

/// Keyboard keys the game and its tools use.
enum class KeyCodeEnum {
    None,
    Space,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
};
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCodeEnum::Alpha9) + 1;

/// Controller buttons by position (South is the lowest face button: A on most pads).
enum class ControllerButtonEnum {
    South,
    East,
    West,
    North,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
};
inline constexpr int kControllerButtonCount = static_cast<int>(ControllerButtonEnum::DPadRight) + 1;

/// What the player last pressed with: a finger or the mouse (a finger too), a key, or a
/// controller's button or stick.
enum class InputDeviceEnum { Touch, Keyboard, Controller };

/// How a controller's face buttons are marked: with letters (A at the bottom on most pads) or
/// with shapes (a cross at the bottom, a circle on the right, a square on the left and a triangle
/// on top).
enum class ControllerLabelsEnum { Letters, Shapes };

/// The input of the current application as its input step left it this frame. Without an
/// installed `InputModule` every query reads as no input. Main thread only; no query allocates.
namespace Input {

/// Fingers currently reported, in the order they came down.
int TouchCount();
/// The touch at `index` (0 ≤ index < TouchCount()); outside that range a touch with finger id -1.
Touch GetTouch(int index);
/// When off, only the first finger is reported: a finger that comes down while another one is
/// on the screen stays unreported for as long as it is down. On by default.
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

/// Whether a mouse pointer is over the screen (it moved there and has not left). Pressing its
/// left button also makes finger 0; the pointer itself is known without a press, so interface
/// elements can highlight under it.
bool MousePresent();
/// The pointer's last position over the screen, pixels with the origin at the bottom-left corner.
Vector2 MousePosition();
/// Scroll wheel steps turned in this frame: x to the right, y up (away from the player).
Vector2 MouseScrollDelta();

/// Held now.
bool GetKey(KeyCodeEnum key);
/// Went down in this frame.
bool GetKeyDown(KeyCodeEnum key);
/// Went up in this frame.
bool GetKeyUp(KeyCodeEnum key);

/// Whether a keyboard key or a controller button went down in this frame. The mouse and the
/// touch screen do not count.
bool AnyKeyDown();

/// The device of the latest press (a finger or mouse button coming down, a key going down, a
/// controller button going down or its stick leaving the dead zone); `Touch` before any press.
/// Pointer moves without a press do not count.
InputDeviceEnum LastUsedDevice();
/// The marks on the face buttons of the controller pressed last (`Letters` before any).
ControllerLabelsEnum ControllerLabels();

bool GetControllerButton(ControllerButtonEnum button);
bool GetControllerButtonDown(ControllerButtonEnum button);
bool GetControllerButtonUp(ControllerButtonEnum button);

/// Named buttons, each mapped from a few keys and controller buttons:
/// "Submit" (Return, Space, South), "Cancel" (Escape, East, Back), "Jump" (Space,
/// South), "Fire1" (LeftControl, West), "Pause" (P, Escape, Start), "HiddenMenu1" (Tab, North:
/// the kiosk demo's operator menu). An unknown name reads as not pressed and is logged once.
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

/// An axis in [-1, 1]. "Horizontal" and "Vertical" combine the arrow keys, W A S D, the D-pad,
/// the left stick (outside its dead zone) and a scripted value, taking the strongest of them;
/// any other name reads its scripted value, or 0. Values are raw: no smoothing over time.
float GetAxis(std::string_view name);

/// Until the next frame's input step, every key, button and axis reads as released and 0
/// (touches are not affected). Held keys read as held again from the next frame on.
void ResetInputAxes();

}  // namespace Input

}  // namespace platform
