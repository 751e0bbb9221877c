/*
 * Cuts a rectangle out of a shared texture and maps points in it to texture coordinates. Loading
 * and whole-texture creation both end in the `Create` that clips the rectangle. The constructor
 * neither clips nor checks for null, and `UV` dereferences the texture.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect pixels, Border border, float pixelsPerUnit)
    : _texture(std::move(texture)),
      _pixels(pixels),
      _border(border),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Border border, float pixelsPerUnit) {
    if (!texture) return nullptr;
    const Rect all{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), all, border, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixels, Border border,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const float x0 = std::clamp(pixels.x, 0.0f, w), y0 = std::clamp(pixels.y, 0.0f, h);
    // The far edge is clamped from the near one, so a rectangle outside gives zero size, not a
    // negative one: x 120, width 30 on a 100-wide texture gives x0 = x1 = 100.
    const float x1 = std::clamp(pixels.XMax(), x0, w), y1 = std::clamp(pixels.YMax(), y0, h);
    return std::make_shared<Sprite>(std::move(texture), Rect{x0, y0, x1 - x0, y1 - y0}, border,
                                    pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, Border border, float pixelsPerUnit) {
    return Create(Texture::Load(path), border, pixelsPerUnit);
}

Vector2 Sprite::UV(float px, float py) const {
    const float w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    // `py` counts up but rows count down: for y 10, height 20 in a 40-high texture, `py` 0 gives v
    // 0.75.
    return {(_pixels.x + px) / w, (_pixels.YMax() - py) / h};
}

}  // namespace platform
