#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

/// A part of a texture drawn by interface images: its pixel rectangle (origin at the texture's
/// top-left corner), a border for nine-slice drawing (left, bottom, right, top, pixels) and how
/// many of its pixels make one canvas unit (2 for art drawn at twice the size it shows).
/// A nine-slice border in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class Sprite {
public:
    using Border = SpriteBorder;

    /// The whole texture; null when `texture` is null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Border border = {},
                                          float pixelsPerUnit = 1.0f);
    /// A part of it; the rectangle is clipped to the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixels, Border border,
                                          float pixelsPerUnit = 1.0f);
    /// A PNG from the resource store (see `Texture::Load`); null (logged) when it cannot be read.
    static std::shared_ptr<Sprite> Load(std::string_view path, Border border = {},
                                        float pixelsPerUnit = 1.0f);

    Sprite(std::shared_ptr<Texture> texture, Rect pixels, Border border, float pixelsPerUnit);

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    Rect PixelRect() const { return _pixels; }
    const Border& GetBorder() const { return _border; }
    bool HasBorder() const {
        return _border.left > 0 || _border.right > 0 || _border.top > 0 || _border.bottom > 0;
    }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// The size it shows at, in canvas units.
    Vector2 NativeSize() const { return {_pixels.width / _pixelsPerUnit, _pixels.height / _pixelsPerUnit}; }
    /// Texture coordinates of a point given in sprite pixels from its bottom-left corner
    /// (u right, v down from the texture's top row, as back ends sample).
    Vector2 UV(float px, float py) const;

private:
    std::shared_ptr<Texture> _texture;
    Rect _pixels;
    Border _border;
    float _pixelsPerUnit;
};

}  // namespace platform
