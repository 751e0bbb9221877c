#pragma once

#include <cmath>

#include "platform/render/Screenshot.h"
#include "platform/core/Math.h"

namespace testsupport {

/// Two colours whose red, green and blue each differ by less than `tolerance` (alpha ignored).
inline bool ColorsNear(platform::Color a, platform::Color b, float tolerance) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

/// Pixels of `area` (screen pixels) that differ from `background` by `tolerance` or more: the
/// ink of a text or a picture drawn on it.
inline int InkPixels(const platform::Screenshot::Image& image, platform::Rect area,
                     platform::Color background, float tolerance) {
    int ink = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x)
            if (!ColorsNear(image.Pixel(x, y), background, tolerance)) ++ink;
    return ink;
}

}  // namespace testsupport
