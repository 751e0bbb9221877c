#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace platform

namespace game::InterfaceStyle {

// The palette the game's screens share (the interface gallery shows it).
inline constexpr platform::Color kBackground{0.086f, 0.110f, 0.180f, 1};
inline constexpr platform::Color kPanel{0.133f, 0.169f, 0.271f, 1};
inline constexpr platform::Color kRow{0.176f, 0.220f, 0.345f, 1};
inline constexpr platform::Color kAccent{0.310f, 0.765f, 0.969f, 1};
inline constexpr platform::Color kGold{1.0f, 0.784f, 0.290f, 1};
inline constexpr platform::Color kPink{1.0f, 0.361f, 0.541f, 1};
inline constexpr platform::Color kGreen{0.400f, 0.859f, 0.518f, 1};
inline constexpr platform::Color kInk{0.933f, 0.949f, 1.0f, 1};
inline constexpr platform::Color kMuted{0.604f, 0.647f, 0.769f, 1};

/// Rounded shapes and the interface art, made or loaded once per application.
struct Sprites {
    std::shared_ptr<platform::Sprite> rounded, pill, disc;
    static const Sprites& Get();
};
/// A picture of assets/ui at the size it was drawn for (twice the canvas size), cached.
std::shared_ptr<platform::Sprite> Art(std::string_view name);

/// An element under `parent` placed by anchors, pivot, position and size (canvas units).
platform::RectTransform& Node(const char* name, platform::GameObject& parent, platform::Vector2 anchorMin,
                              platform::Vector2 anchorMax, platform::Vector2 pivot,
                              platform::Vector2 position, platform::Vector2 size);
/// Filling its parent, inset on every side.
platform::RectTransform& Fill(const char* name, platform::GameObject& parent, float inset = 0.0f);
/// A rounded panel (nine-slice) over the element.
platform::Image& Panel(platform::RectTransform& rect, platform::Color color,
                       const std::shared_ptr<platform::Sprite>& sprite);
/// A picture of assets/ui tinted by `color`, fitted inside the element; takes no rays.
platform::Image& Picture(platform::RectTransform& rect, std::string_view art, platform::Color color);
/// A text that takes no rays, in the language's font when it has one (name texts with
/// `Localized`).
platform::Text& Label(platform::RectTransform& rect, std::string_view content, float size,
                      platform::Color color, platform::Text::AlignmentEnum alignment, bool bold = false);
/// Keeps `text` on one line within `width` canvas units: no wrapping, and a text wider than
/// that is drawn smaller (not below `smallest`), with a little room to spare for the rounding
/// of other screen sizes. For a caption set once, when it is built.
void FitOnOneLine(platform::Text& text, float width, float smallest);
/// The text of `key` in the player's language. Name the key at the call (`Localized("Paused")`):
/// the string table check finds the keys the game uses there.
std::string Localized(std::string_view key);
/// A pill button with colour states (pressed darker, highlighted brighter) on `rect`.
platform::Button& MakeButton(platform::RectTransform& rect, platform::Color color);

}  // namespace game::InterfaceStyle
