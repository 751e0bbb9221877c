#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {
class Animator;
class AnimatorController;
class Button;
class GameObject;
class EventSystem;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace game::MenuScreen {

/// What every menu screen is made of: a camera clearing to the menus' ground, a canvas (1920 ×
/// 1080 reference, matched by height) whose "Screen" child holds the content and
/// is moved by the canvas' animator, and the scene's event system.
struct Parts {
    platform::GameObject* canvas = nullptr;
    platform::GameObject* screen = nullptr;
    platform::Animator* animator = nullptr;
    std::shared_ptr<platform::AnimatorController> controller;
    platform::EventSystem* events = nullptr;
};

/// The screen's animator: "In" (slides up and fades in; at once, or on "MoveUp" when
/// `waitForMoveUp`), "MoveDown" (slides down and fades out) and "Outro" (rises and fades out),
/// both from any state, each taking 0.4 s or less. Add layers to `controller` before `Finish`.
Parts Build(const char* name, bool waitForMoveUp = false);
/// Gives the animator its controller once every layer is in.
void Finish(Parts& parts);

/// The title line at the top of the screen.
platform::Text& Title(platform::GameObject& screen, std::string_view text);
/// A round back button at the top left; `back` also runs on Escape, Backspace and a pad's B.
platform::Button& BackButton(platform::GameObject& screen, std::function<void()> back);
/// A pill button with an optional icon (assets/ui name) before its label.
platform::Button& LabelButton(platform::GameObject& parent, const char* name, platform::Vector2 position,
                              platform::Vector2 size, std::string_view label, const char* icon,
                              platform::Color color, float fontSize = 40);
/// Gives a button the menus' clear tint when selected (for keys and pads).
void SetStrongFocus(platform::Button& button);
/// A switch: a pill track with a sliding knob, on when the knob is right.
platform::Toggle& Switch(platform::GameObject& parent, const char* name, platform::Vector2 position);
/// A horizontal slider from 0 to 1 of the given width.
platform::Slider& VolumeSlider(platform::GameObject& parent, const char* name, platform::Vector2 position,
                               float width);

}  // namespace game::MenuScreen
