#pragma once

// A press with each kind of device that plays no part in a level: the player takes the device
// up without jumping or switching, so what the game shows for it can be checked.

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

namespace scenariotest {

enum class DeviceEnum { Touch, Keyboard, LetteredPad, ShapedPad };
inline constexpr DeviceEnum kDevices[] = {DeviceEnum::Touch, DeviceEnum::Keyboard, DeviceEnum::LetteredPad,
                                          DeviceEnum::ShapedPad};

inline const char* DeviceName(DeviceEnum device) {
    switch (device) {
        case DeviceEnum::Touch:
            return "touch";
        case DeviceEnum::Keyboard:
            return "keyboard";
        case DeviceEnum::LetteredPad:
            return "controller";
        case DeviceEnum::ShapedPad:
            return "controller with shapes";
    }
    return "?";
}

/// Queues a press and its release for the next frames: a finger in the top right corner (the
/// band the controls leave alone, where the tutorial levels show no clock), the 5 key, or the
/// controller's right shoulder button.
inline void QueueTakeUp(DeviceEnum device) {
    platform::ScriptedInput& input = platform::InputModule::Current()->Scripted();
    using platform::ControllerButtonEnum;
    using platform::ControllerLabelsEnum;
    switch (device) {
        case DeviceEnum::Touch:
            input.TouchDown(7, {platform::Screen::Width() - 4.0f, platform::Screen::Height() - 4.0f});
            input.TouchUp(7);
            break;
        case DeviceEnum::Keyboard:
            input.KeyDown(platform::KeyCodeEnum::Alpha5);
            input.KeyUp(platform::KeyCodeEnum::Alpha5);
            break;
        case DeviceEnum::LetteredPad:
        case DeviceEnum::ShapedPad:
            input.ControllerButtonDown(ControllerButtonEnum::RightShoulder,
                                       device == DeviceEnum::ShapedPad ? ControllerLabelsEnum::Shapes
                                                                       : ControllerLabelsEnum::Letters);
            input.ControllerButtonUp(ControllerButtonEnum::RightShoulder);
            break;
    }
}

}  // namespace scenariotest
