#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

struct _TTF_Font;

namespace platform {

class Font;

/// The glyphs of every interface text, rendered once by SDL2_ttf (FreeType) at the pixel size a
/// text shows at, and packed into one texture that the back ends draw from. A text whose
/// characters were seen before costs no rendering and no allocation. When the texture is full
/// it is emptied and `Generation()` moves on, so texts shape themselves again.
///
/// One per application (`Of`). Needs no window: rendering is done on the CPU.
class FontAtlas {
public:
    static constexpr int kSize = 2048;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< in the atlas texture
        int width = 0, height = 0;             ///< pixels of the quad
        int top = 0;                           ///< pixels from the baseline up to the quad's top
        int left = 0;                          ///< pixels from the pen to the quad's left
        int advance = 0;                       ///< pixels
        bool present = false;                  ///< false: no font of the chain has it
    };
    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0;  ///< pixels; descent is negative
    };

    static FontAtlas& Of();
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of `codePoint` from `font` or its fallbacks at `pixelSize`; U+FFFD's glyph when
    /// none has it.
    const Glyph& Get(const Font& font, int pixelSize, uint32_t codePoint);
    /// Line metrics of `font` at `pixelSize`.
    Metrics LineMetrics(const Font& font, int pixelSize);
    /// Kerning between two characters, pixels.
    int Kerning(const Font& font, int pixelSize, uint32_t previous, uint32_t codePoint);

    Texture& GetTexture() { return *_texture; }
    uint32_t Generation() const { return _generation; }
    bool Available() const { return _available; }

private:
    _TTF_Font* Open(const Font& font, int pixelSize);
    bool Render(_TTF_Font* ttf, uint32_t codePoint, Glyph& glyph);
    void Reset();

    std::shared_ptr<Texture> _texture;
    std::unordered_map<uint64_t, _TTF_Font*> _fonts;  // by font id and size
    std::unordered_map<uint64_t, Glyph> _glyphs;      // by font id, size and code point
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    uint32_t _generation = 0;
    bool _available = true;
    bool _startedTtf = false;
};

}  // namespace platform
