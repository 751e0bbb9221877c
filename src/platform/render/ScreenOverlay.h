#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// Flat rectangles and one-line texts drawn over the cameras' picture at the end of the render
/// step, in screen pixels (origin at the bottom left), in the order they were queued. Game code
/// queues them every frame they should show (usually in `LateUpdate`); what was queued in an
/// earlier frame is dropped by the first queue call of a new frame. The OpenGL back end draws
/// them; the null back end ignores them.
///
/// Queuing allocates nothing up to `kCapacity` items per frame (more are dropped).
namespace ScreenOverlay {

inline constexpr std::size_t kCapacity = 256;
inline constexpr std::size_t kMaxTextLength = 191;  ///< bytes; longer texts are cut between characters

enum class TextAlignEnum { Left, Center, Right };

struct Item {
    enum class KindEnum { Rect, Text };
    KindEnum kind = KindEnum::Rect;
    Rect rect;            ///< Rect: the area, pixels
    Vector2 position;     ///< Text: the anchor on the text's baseline, pixels
    float pixelHeight = 0.0f;  ///< Text: the font's height, pixels
    Color color;
    TextAlignEnum align = TextAlignEnum::Left;
    std::array<char, kMaxTextLength + 1> text{};
    std::size_t length = 0;

    std::string_view Text() const { return {text.data(), length}; }
};

void DrawRect(Rect pixels, Color color);
void DrawText(std::string_view text, Vector2 position, float pixelHeight, Color color,
              TextAlignEnum align = TextAlignEnum::Left);

/// The items queued in the current frame (empty when none were queued in it).
const std::vector<Item>& Items();

}  // namespace ScreenOverlay

}  // namespace platform
