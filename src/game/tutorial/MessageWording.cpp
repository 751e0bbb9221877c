/*
 * Chooses the tutorial wording from the input device used last. Nothing is remembered between
 * calls: the device, the controller's labels and the flip setting are read afresh.
 */
#include "game/tutorial/MessageWording.h"

#include "game/data/LocalSettings.h"
#include "platform/input/Input.h"

namespace game {

MessageWordingEnum CurrentMessageWording() {
    switch (platform::Input::LastUsedDevice()) {
        case platform::InputDeviceEnum::Keyboard:
            return MessageWordingEnum::Keyboard;
        case platform::InputDeviceEnum::Controller:
            return platform::Input::ControllerLabels() == platform::ControllerLabelsEnum::Shapes
                       ? MessageWordingEnum::ControllerShapes
                       : MessageWordingEnum::ControllerLetters;
        // Touch breaks out to the shared return below, the one place where flipped controls change
        // the wording.
        case platform::InputDeviceEnum::Touch:
            break;
    }
    return LocalSettings::FlipControls() ? MessageWordingEnum::TouchFlipped : MessageWordingEnum::Touch;
}

}  // namespace game
