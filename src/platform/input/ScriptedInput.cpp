/*
 * Feeds the module's queue from code: the calls build an InputEvent and enqueue it, and the input
 * state stays as it is until the module's next BeginFrame. Values pass through unchecked, since
 * the module drops key and button codes out of range and clamps axes when it applies them. SetAxis
 * also touches the module at once, as it turns the name into a table index before queueing.
 */
#include "platform/input/ScriptedInput.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputModule.h"

namespace platform {

namespace {
// Leaves labels at its default, so ControllerButtonDown fills it in afterwards.
InputEvent Make(InputEvent::KindEnum kind, int code, Vector2 position = {}, float value = 0.0f) {
    InputEvent event;
    event.kind = kind;
    event.code = code;
    event.position = position;
    event.value = value;
    return event;
}
}  // namespace

void ScriptedInput::TouchDown(int fingerId, Vector2 pixels) {
    _module.Enqueue(Make(InputEvent::KindEnum::TouchDown, fingerId, pixels));
}

void ScriptedInput::TouchMove(int fingerId, Vector2 pixels) {
    _module.Enqueue(Make(InputEvent::KindEnum::TouchMove, fingerId, pixels));
}

// The module reads no position from an up, so the touch ends where the last down or move left it.
void ScriptedInput::TouchUp(int fingerId) { _module.Enqueue(Make(InputEvent::KindEnum::TouchUp, fingerId)); }

void ScriptedInput::TouchCancel(int fingerId) {
    _module.Enqueue(Make(InputEvent::KindEnum::TouchCancel, fingerId));
}

void ScriptedInput::MouseMove(Vector2 pixels) {
    _module.Enqueue(Make(InputEvent::KindEnum::MouseMove, 0, pixels));
}

void ScriptedInput::MouseLeave() { _module.Enqueue(Make(InputEvent::KindEnum::MouseLeave, 0)); }

void ScriptedInput::MouseWheel(Vector2 steps) {
    _module.Enqueue(Make(InputEvent::KindEnum::MouseWheel, 0, steps));
}

void ScriptedInput::KeyDown(KeyCodeEnum key) {
    _module.Enqueue(Make(InputEvent::KindEnum::KeyDown, static_cast<int>(key)));
}

void ScriptedInput::KeyUp(KeyCodeEnum key) {
    _module.Enqueue(Make(InputEvent::KindEnum::KeyUp, static_cast<int>(key)));
}

void ScriptedInput::ControllerButtonDown(ControllerButtonEnum button, ControllerLabelsEnum labels) {
    InputEvent event = Make(InputEvent::KindEnum::ControllerButtonDown, static_cast<int>(button));
    event.labels = labels;
    _module.Enqueue(event);
}

void ScriptedInput::ControllerButtonUp(ControllerButtonEnum button) {
    _module.Enqueue(Make(InputEvent::KindEnum::ControllerButtonUp, static_cast<int>(button)));
}

void ScriptedInput::SetAxis(std::string_view name, float value) {
    // The name takes its slot now, although the value waits for the input step. A name refused
    // here queues nothing.
    const int index = _module.ScriptedAxisIndex(name);
    if (index < 0) {
        Log::Warning("[Input] too many scripted axis names; \"" + std::string(name) + "\" is not kept");
        return;
    }
    _module.Enqueue(Make(InputEvent::KindEnum::ScriptedAxis, index, {}, value));
}

}  // namespace platform
