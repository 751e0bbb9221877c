#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {
struct AnimatorController;
class Button;
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace game {

class QuillibarCountController;
class SimpleAlertController;

/// Pieces the menu screens between levels build alike: the pop-up alert, the count of completed
/// objectives, and the camera and canvas a screen of its own draws on.
namespace MenuWidgets {

/// How long an alert takes to come in or go.
inline constexpr float kAlertClipSeconds = 0.25f;

struct AlertLayout {
    float cardWidth = 900;
    float textSize = 36;
    float buttonWidth = 260;
    float labelInset = 0;  // of the button's label, on every side
};

/// A pop-up over a dimmed screen, with a picture, a message and one button; hidden until shown.
SimpleAlertController& Alert(platform::GameObject& parent, const char* name, const std::string& message,
                             std::string_view art, const std::string& buttonLabel, AlertLayout layout);

/// The count of completed objectives: a quill and the number on a button. Its animator pops it
/// when the count changes ("ShowCountChange").
struct CountButton {
    platform::Button& button;
    QuillibarCountController& controller;
};
CountButton QuillibarCount(platform::GameObject& parent, platform::Vector2 position,
                           std::string_view quillArt);

/// Centres `icon` and `label` (siblings, the label's text set by its first frame) together as
/// one group in their parent, `gap` canvas units apart, once the label's text is in: a short
/// label then sits beside its icon, not far off in the room left to it. The label keeps its
/// rectangle's width as the most it takes.
void CentreIconAndLabel(platform::RectTransform& icon, platform::Text& label, float gap);

/// Keeps the numbers of a formatted text with the words beside them, so that a wrapped line
/// never leaves a number alone ("0 of 13" stays whole): the spaces next to the placeholders of
/// `pattern` become no-break spaces.
std::string KeepNumbersWithWords(std::string_view pattern);

/// Wider than 2:1: the screens keep their height and lay out for the width.
bool NarrowScreen();
/// The camera of a screen drawn only by its canvas, cleared to the background colour.
platform::Camera& MenuCamera(const char* name);
/// A screen-filling canvas at 1920x1080 reference units (matching the height on narrow screens)
/// over the background colour.
platform::GameObject& MenuCanvas(const char* name);

}  // namespace MenuWidgets

}  // namespace game
