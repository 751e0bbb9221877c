/*
 * Forwards each free function to the current `InputModule`, which holds the state, so nothing is
 * kept here between calls. The module is looked up anew on every call, which lets it be installed,
 * replaced or removed at any time. Without one, queries return a neutral value and setters do
 * nothing.
 */
#include "platform/input/Input.h"

#include "platform/input/InputModule.h"

namespace platform::Input {

int TouchCount() {
    const InputModule* input = InputModule::Current();
    return input ? input->TouchCount() : 0;
}

// The fallback is a default `Touch`, whose finger id is -1 and whose phase is `Canceled`, so it
// cannot pass for a finger that is down.
Touch GetTouch(int index) {
    const InputModule* input = InputModule::Current();
    return input ? input->GetTouch(index) : Touch{};
}

// Reads true without a module, matching the documented default rather than the usual "no input"
// false.
bool MultiTouchEnabled() {
    const InputModule* input = InputModule::Current();
    return input ? input->MultiTouchEnabled() : true;
}

// Without a module the setting is dropped, not remembered for one installed later.
void SetMultiTouchEnabled(bool enabled) {
    if (InputModule* input = InputModule::Current()) input->SetMultiTouchEnabled(enabled);
}

bool MousePresent() {
    const InputModule* input = InputModule::Current();
    return input && input->MousePresent();
}

Vector2 MousePosition() {
    const InputModule* input = InputModule::Current();
    return input ? input->MousePosition() : Vector2{};
}

Vector2 MouseScrollDelta() {
    const InputModule* input = InputModule::Current();
    return input ? input->MouseScrollDelta() : Vector2{};
}

bool GetKey(KeyCodeEnum key) {
    const InputModule* input = InputModule::Current();
    return input && input->GetKey(key);
}

bool GetKeyDown(KeyCodeEnum key) {
    const InputModule* input = InputModule::Current();
    return input && input->GetKeyDown(key);
}

bool GetKeyUp(KeyCodeEnum key) {
    const InputModule* input = InputModule::Current();
    return input && input->GetKeyUp(key);
}

bool GetControllerButton(ControllerButtonEnum button) {
    const InputModule* input = InputModule::Current();
    return input && input->GetControllerButton(button);
}

bool AnyKeyDown() {
    const InputModule* input = InputModule::Current();
    if (!input) return false;
    // Starts at 1 to skip `None`, which is 0 and not a real key. The bound follows `Alpha9`, so a
    // key added after it is missed unless `kKeyCodeCount` is changed too.
    for (int key = 1; key < kKeyCodeCount; ++key)
        if (input->GetKeyDown(static_cast<KeyCodeEnum>(key))) return true;
    // Starts at 0, because `South` is a real button and this enum has no `None`.
    for (int button = 0; button < kControllerButtonCount; ++button)
        if (input->GetControllerButtonDown(static_cast<ControllerButtonEnum>(button))) return true;
    return false;
}

// Falls back to `Touch`, the same answer as before any press.
InputDeviceEnum LastUsedDevice() {
    const InputModule* input = InputModule::Current();
    return input ? input->LastUsedDevice() : InputDeviceEnum::Touch;
}

ControllerLabelsEnum ControllerLabels() {
    const InputModule* input = InputModule::Current();
    return input ? input->ControllerLabels() : ControllerLabelsEnum::Letters;
}

bool GetControllerButtonDown(ControllerButtonEnum button) {
    const InputModule* input = InputModule::Current();
    return input && input->GetControllerButtonDown(button);
}

bool GetControllerButtonUp(ControllerButtonEnum button) {
    const InputModule* input = InputModule::Current();
    return input && input->GetControllerButtonUp(button);
}

bool GetButton(std::string_view name) {
    const InputModule* input = InputModule::Current();
    return input && input->GetButton(name);
}

bool GetButtonDown(std::string_view name) {
    const InputModule* input = InputModule::Current();
    return input && input->GetButtonDown(name);
}

bool GetButtonUp(std::string_view name) {
    const InputModule* input = InputModule::Current();
    return input && input->GetButtonUp(name);
}

// An axis at rest is 0, so a missing module looks like a centred stick.
float GetAxis(std::string_view name) {
    const InputModule* input = InputModule::Current();
    return input ? input->GetAxis(name) : 0.0f;
}

void ResetInputAxes() {
    if (InputModule* input = InputModule::Current()) input->ResetInputAxes();
}

}  // namespace platform::Input
