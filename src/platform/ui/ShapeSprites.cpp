/*
 * Builds interface shapes in code: each function describes its outline as a signed distance in
 * pixels, Draw turns that into a white texture with a soft edge, and the result is wrapped as a
 * sprite. Sizes come in as canvas units and are scaled to pixels first.
 */
#include "platform/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::ShapeSprites {

namespace {

// Used both to draw and to create the sprite; the two must agree for a shape to show at the size
// asked for.
constexpr float kPixelsPerUnit = 2.0f;

// A white picture whose alpha is the coverage given by `distance` (negative inside), smoothed
// over one pixel.
template <typename Distance>
std::shared_ptr<Texture> Draw(int width, int height, Distance distance) {
    // Only alpha is written later, so clear pixels stay white and filtering brings no dark fringe
    // into the edge.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Measured at pixel centres: a distance of -0.5 or less is opaque, 0 is half covered
            // and 0.5 or more is clear.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] =
                static_cast<uint8_t>(coverage * 255.0f + 0.5f);
        }
    auto texture = Texture::FromPixels(width, height, std::move(pixels));
    texture->SetFilter(Texture::FilterEnum::Trilinear);  // shown at a third of its size at 1280x720
    return texture;
}

}  // namespace

std::shared_ptr<Sprite> RoundedRect(float radius) {
    const int r = std::max(1, static_cast<int>(std::lround(radius * kPixelsPerUnit)));
    // Two pixels remain between the corners for the nine-slice to stretch: radius 8 gives r = 16
    // and a 34 pixel square.
    const int size = 2 * r + 2;
    auto texture = Draw(size, size, [r, size](float x, float y) {
        // The nearest point of the inner square: in a corner this measures from the arc's centre,
        // along a side straight to the edge.
        const float cx = std::clamp(x, static_cast<float>(r), static_cast<float>(size - r));
        const float cy = std::clamp(y, static_cast<float>(r), static_cast<float>(size - r));
        return std::hypot(x - cx, y - cy) - r;
    });
    const float b = static_cast<float>(r);
    return Sprite::Create(texture, Sprite::Border{b, b, b, b}, kPixelsPerUnit);
}

std::shared_ptr<Sprite> RoundedOutline(float radius, float thickness) {
    const int r = std::max(1, static_cast<int>(std::lround(radius * kPixelsPerUnit)));
    const float band = std::clamp(thickness * kPixelsPerUnit, 1.0f, static_cast<float>(r));
    const int size = 2 * r + 2;
    auto texture = Draw(size, size, [r, size, band](float x, float y) {
        const float cx = std::clamp(x, static_cast<float>(r), static_cast<float>(size - r));
        const float cy = std::clamp(y, static_cast<float>(r), static_cast<float>(size - r));
        const float edge = std::hypot(x - cx, y - cy) - r;
        // The larger value cuts the inside out. With a band of 4, an edge of -1 gives -1 (drawn)
        // and an edge of -6 gives 2 (clear).
        return std::max(edge, -band - edge);
    });
    const float b = static_cast<float>(r);
    return Sprite::Create(texture, Sprite::Border{b, b, b, b}, kPixelsPerUnit);
}

std::shared_ptr<Sprite> Disc(float diameter) {
    const int size = std::max(2, static_cast<int>(std::lround(diameter * kPixelsPerUnit)));
    const float c = size * 0.5f;
    // The radius stops one pixel short of the texture's side, leaving room for the soft edge.
    auto texture = Draw(size, size, [c](float x, float y) { return std::hypot(x - c, y - c) - (c - 1.0f); });
    return Sprite::Create(texture, {}, kPixelsPerUnit);
}

std::shared_ptr<Sprite> Ring(float diameter, float thickness) {
    const int size = std::max(2, static_cast<int>(std::lround(diameter * kPixelsPerUnit)));
    // The band's outer edge falls at c - 1: diameter 10 and thickness 2 give c = 10, half = 2 and
    // middle = 7, so it covers radii 5 to 9.
    const float c = size * 0.5f, half = thickness * kPixelsPerUnit * 0.5f, middle = c - 1.0f - half;
    auto texture = Draw(
        size, size, [=](float x, float y) { return std::fabs(std::hypot(x - c, y - c) - middle) - half; });
    return Sprite::Create(texture, {}, kPixelsPerUnit);
}

}  // namespace platform::ShapeSprites
