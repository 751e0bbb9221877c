#pragma once

#include <cstdint>

namespace platform {

/// The kind bits (`Component::KindBits`) of the toolkit's components that its per-frame walks
/// look for; each class sets its bit in its constructor.
struct UIKinds {
    static constexpr uint8_t kCanvas = 1;
    static constexpr uint8_t kCanvasGroup = 2;
    static constexpr uint8_t kRectMask = 4;
    static constexpr uint8_t kGraphic = 8;
};

}  // namespace platform
