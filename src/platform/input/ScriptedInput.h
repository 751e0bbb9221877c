#pragma once

#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace platform {

class InputModule;

/// Input from a script (tests, replays, tools). Every call queues an event that takes effect in
/// the next frame's input step, exactly as the window's events do; several calls between two
/// frames apply in call order. Owned by its `InputModule`.
class ScriptedInput {
public:
    explicit ScriptedInput(InputModule& module) : _module(module) {}
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    /// `pixels` with the origin at the bottom-left corner of the screen.
    void TouchDown(int fingerId, Vector2 pixels);
    void TouchMove(int fingerId, Vector2 pixels);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);

    /// The mouse pointer moves to `pixels` (without pressing: press with finger 0).
    void MouseMove(Vector2 pixels);
    void MouseLeave();
    /// Turns the scroll wheel by `steps` (x right, y up).
    void MouseWheel(Vector2 steps);

    void KeyDown(KeyCodeEnum key);
    void KeyUp(KeyCodeEnum key);
    /// `labels`: the marks of the pad that presses it.
    void ControllerButtonDown(ControllerButtonEnum button,
                              ControllerLabelsEnum labels = ControllerLabelsEnum::Letters);
    void ControllerButtonUp(ControllerButtonEnum button);

    /// Holds the named axis at `value` (clamped to [-1, 1]) until set again; 0 releases it.
    void SetAxis(std::string_view name, float value);

private:
    InputModule& _module;
};

}  // namespace platform
