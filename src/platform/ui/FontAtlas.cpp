/*
 * Renders glyphs on demand with SDL_ttf and packs their coverage into one texture, left to right
 * in rows called shelves. `Get` looks in the glyph cache first, then walks the font and its
 * fallbacks through `Open` and has `Render` place the picture. When a glyph no longer fits,
 * `Reset` empties cache and texture and raises the generation, which tells holders of texture
 * coordinates that theirs are stale. Opened fonts survive that and close with the atlas.
 */
#include "platform/ui/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {

constexpr int kPadding = 1;  // empty pixels around each glyph, so that filtering never bleeds

// The size fills the low 16 bits and the font id the bits above: id 2 at 24 pixels gives 2 * 65536
// + 24 = 131096.
uint64_t FontKey(const Font& font, int pixelSize) {
    return (static_cast<uint64_t>(font.Id()) << 16) | static_cast<uint64_t>(pixelSize & 0xFFFF);
}
// The shift leaves 24 low bits free and Unicode code points need at most 21, so the xor acts as a
// plain or, and glyphs do not share a key while font ids fit in 24 bits.
uint64_t GlyphKey(const Font& font, int pixelSize, uint32_t codePoint) {
    return (FontKey(font, pixelSize) << 24) ^ codePoint;
}

}  // namespace

FontAtlas& FontAtlas::Of() { return Application::Current().Statics<FontAtlas>(); }

FontAtlas::FontAtlas() {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[FontAtlas] SDL_ttf does not start: ") + TTF_GetError());
            _available = false;
        } else {
            _startedTtf = true;
        }
    }
    // White everywhere, coverage in alpha: filtering at glyph edges then never darkens them.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4, 255);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    _texture = Texture::FromPixels(kSize, kSize, std::move(pixels));
    _fonts.reserve(64);
    _glyphs.reserve(4096);
}

FontAtlas::~FontAtlas() {
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_startedTtf) TTF_Quit();
}

_TTF_Font* FontAtlas::Open(const Font& font, int pixelSize) {
    const uint64_t key = FontKey(font, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* ttf = _available ? TTF_OpenFont(font.File().c_str(), pixelSize) : nullptr;
    if (!ttf && _available) Log::Error("[FontAtlas] cannot open " + font.File() + ": " + TTF_GetError());
    if (ttf) TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
    // Failures are kept as null, so a font that does not open is logged once per size and not
    // tried again.
    _fonts.emplace(key, ttf);
    return ttf;
}

FontAtlas::Metrics FontAtlas::LineMetrics(const Font& font, int pixelSize) {
    TTF_Font* ttf = Open(font, pixelSize);
    // Without a font, plausible metrics keep lines apart: 20 pixels gives ascent 20, descent -5
    // and line skip 25.
    if (!ttf) return {pixelSize, -pixelSize / 4, pixelSize * 5 / 4};
    return {TTF_FontAscent(ttf), TTF_FontDescent(ttf), TTF_FontLineSkip(ttf)};
}

int FontAtlas::Kerning(const Font& font, int pixelSize, uint32_t previous, uint32_t codePoint) {
    TTF_Font* ttf = Open(font, pixelSize);
    return ttf ? TTF_GetFontKerningSizeGlyphs32(ttf, previous, codePoint) : 0;
}

void FontAtlas::Reset() {
    Log::Warning("[FontAtlas] the glyph texture is full; it starts again");
    _glyphs.clear();
    uint8_t* pixels = _texture->MutablePixels();
    const std::size_t bytes = static_cast<std::size_t>(kSize) * kSize * 4;
    for (std::size_t i = 3; i < bytes; i += 4) pixels[i] = 0;
    _texture->Update(0, kSize);
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
    ++_generation;
}

bool FontAtlas::Render(_TTF_Font* ttf, uint32_t codePoint, Glyph& glyph) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(ttf, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    glyph.advance = advance;
    glyph.present = true;
    if (codePoint == ' ' || maxX <= minX || maxY <= minY) return true;  // nothing to draw
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(ttf, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return true;
    const int w = surface->w, h = surface->h;
    // A glyph past the right edge starts a new shelf below the tallest glyph of this one: with x
    // 2040 and width 10, 2040 + 10 + 1 exceeds 2048.
    if (_shelfX + w + kPadding > kSize) {
        _shelfX = 1;
        _shelfY += _shelfHeight + kPadding;
        _shelfHeight = 0;
    }
    if (_shelfY + h + kPadding > kSize || w + 2 > kSize) {
        SDL_FreeSurface(surface);
        return false;
    }
    uint8_t* atlas = _texture->MutablePixels();
    const auto* source = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            atlas[(static_cast<std::size_t>(_shelfY + row) * kSize + _shelfX + col) * 4 + 3] =
                source[row * surface->pitch + col * 4 + 3];
    SDL_FreeSurface(surface);
    _texture->Update(_shelfY, h);
    const float size = static_cast<float>(kSize);
    glyph.u0 = _shelfX / size;
    glyph.v0 = _shelfY / size;
    glyph.u1 = (_shelfX + w) / size;
    glyph.v1 = (_shelfY + h) / size;
    glyph.width = w;
    glyph.height = h;
    glyph.top = TTF_FontAscent(ttf);  // the rendered picture starts at the ascent line
    glyph.left = 0;
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

// The reference stays good until a later call has to `Reset`, which clears the map; growth of the
// map does not move its entries.
const FontAtlas::Glyph& FontAtlas::Get(const Font& font, int pixelSize, uint32_t codePoint) {
    const uint64_t key = GlyphKey(font, pixelSize, codePoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph;
    for (const Font* candidate = &font; candidate; candidate = candidate->Fallback().get()) {
        TTF_Font* ttf = Open(*candidate, pixelSize);
        if (!ttf || !TTF_GlyphIsProvided32(ttf, codePoint)) continue;
        if (!Render(ttf, codePoint, glyph)) {
            Reset();
            glyph = Glyph{};
            // The second try starts on an empty atlas; a glyph too big even for that keeps its
            // advance but gets no quad.
            Render(ttf, codePoint, glyph);
        }
        break;
    }
    if (!glyph.present && codePoint != Utf8::kReplacement) {
        // The recursion ends after one level because the replacement character skips this branch.
        // Its glyph is stored under the missing character's key too, so the next lookup hits at
        // once.
        const Glyph replacement = Get(font, pixelSize, Utf8::kReplacement);
        return _glyphs.emplace(key, replacement).first->second;
    }
    return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace platform
