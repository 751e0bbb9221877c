#pragma once

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {

/// One change reported by an input source (the window's events, a script, a replay). Sources
/// queue events on the `InputModule`; its input step applies them in the order they came.
struct InputEvent {
    enum class KindEnum {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        ControllerButtonDown,
        ControllerButtonUp,
        /// The left stick of a controller: `code` 0 is x, 1 is y; `value` in [-1, 1], y up.
        StickAxis,
        /// A named axis set by a script: `code` is the module's index of the name.
        ScriptedAxis,
        /// The mouse pointer is over the screen at `position`, pressed or not.
        MouseMove,
        /// The mouse pointer left the screen (the window lost it).
        MouseLeave,
        /// The scroll wheel turned: `position` holds the steps, x to the right, y away from the
        /// player (up).
        MouseWheel,
    };

    KindEnum kind = KindEnum::TouchDown;
    /// Finger id, `KeyCodeEnum`, `ControllerButtonEnum` or axis index, by kind.
    int code = 0;
    /// Pixels, origin bottom-left (touch and mouse events); wheel steps for `MouseWheel`.
    Vector2 position;
    /// Axis value (axis events only).
    float value = 0.0f;
    /// The marks on the pad's face buttons (controller button events only).
    ControllerLabelsEnum labels = ControllerLabelsEnum::Letters;
};

}  // namespace platform
