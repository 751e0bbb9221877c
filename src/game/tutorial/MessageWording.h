#pragma once

namespace game {

/// The wording a tutorial message takes, after what the player plays with: on the touch screen
/// (or with the mouse) it names the halves of the screen, which trade places under flipped
/// controls; on the keyboard the keys; on a controller its buttons, by the marks on its face
/// buttons (letters or shapes).
enum class MessageWordingEnum { Touch, TouchFlipped, Keyboard, ControllerLetters, ControllerShapes };
inline constexpr int kMessageWordingCount = 5;

/// The wording for the device the player pressed with last and the flip setting of now.
/// Allocates nothing.
MessageWordingEnum CurrentMessageWording();

/// Whether `wording` names the halves of the screen (the touch wordings) rather than keys or
/// buttons.
constexpr bool NamesScreenHalves(MessageWordingEnum wording) {
    return wording == MessageWordingEnum::Touch || wording == MessageWordingEnum::TouchFlipped;
}

}  // namespace game
