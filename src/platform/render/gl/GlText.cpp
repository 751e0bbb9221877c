/*
 * Turns a line of text and a pixel height into a white OpenGL texture and keeps it for later
 * frames. `Get` looks the text up by hash; on a miss it opens the font for that size, lets
 * `RenderWithFallback` try a mixed line, renders with the main font alone if that gives null, and
 * uploads the result. Each hit stamps the entry with the caller's frame number, which `Trim`
 * compares to decide what to delete. Fonts are cached per size until destruction, and the GL
 * context must be current then too.
 */
#include "platform/render/gl/GlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Xors in and multiplies byte by byte, so the order of characters counts. The height goes into the
// top 16 bits, giving one text different keys at 16 and 20 pixels. Different texts can still share
// a key, so `Get` compares the stored text as well.
uint64_t Key(std::string_view text, int pixelHeight) {
    uint64_t hash = 1469598103934665603ull;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash ^ (static_cast<uint64_t>(pixelHeight) << 48);
}

// The code point at `at` (moving past it); a damaged byte reads as itself.
uint32_t NextCodePoint(const std::string& text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the text is read as a single byte: a lead of 0xE3 at index
    // 1 of 3 bytes would need index 3. The added term keeps this test false for one-byte
    // characters.
    if (at + extra >= text.size() + (extra == 0)) extra = 0;
    // The mask keeps the lead's payload bits, and each further byte adds six: E3 81 82 gives 3,
    // then 0xC1, then 0x3042.
    uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return lead;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += static_cast<std::size_t>(extra) + 1;
    return c;
}

}  // namespace

GlText::GlText(std::string fontPath, std::string fallbackPath)
    : _fontPath(std::move(fontPath)), _fallbackPath(std::move(fallbackPath)) {
    // If SDL_ttf is already running, `_ttfStarted` stays false and the destructor leaves it
    // running.
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("[GlText] SDL_ttf does not start: ") + TTF_GetError());
            _available = false;
            return;
        }
        _ttfStarted = true;
    }
}

GlText::~GlText() {
    for (auto& [key, entry] : _entries) glDeleteTextures(1, &entry.texture.id);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : _fonts)
        if (font) TTF_CloseFont(font);
    for (auto& [size, font] : _fallbackFonts)
        if (font) TTF_CloseFont(font);
    if (_ttfStarted) TTF_Quit();
}

_TTF_Font* GlText::FallbackFont(int pixelHeight) {
    if (_fallbackMissing || _fallbackPath.empty()) return nullptr;
    auto it = _fallbackFonts.find(pixelHeight);
    if (it != _fallbackFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_fallbackPath.c_str(), pixelHeight);
    if (!font) {
        Log::Error("[GlText] cannot open the fallback font " + _fallbackPath + ": " + TTF_GetError());
        // One failure turns the fallback off for every size, so the error is not logged again for
        // each new height.
        _fallbackMissing = true;
    }
    _fallbackFonts.emplace(pixelHeight, font);
    return font;
}

SDL_Surface* GlText::RenderWithFallback(const std::string& text, TTF_Font* font, int pixelHeight,
                                        int& ascent) {
    // Runs of characters the font has, and of those it lacks.
    struct Run {
        std::size_t begin, end;
        bool fallback;
    };
    std::vector<Run> runs;
    bool anyMissing = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t begin = at;
        const uint32_t c = NextCodePoint(text, at);
        // Spaces and control characters never count as missing; they go to the main font and end a
        // fallback run.
        const bool missing = c > 0x20 && !TTF_GlyphIsProvided32(font, c);
        anyMissing = anyMissing || missing;
        if (!runs.empty() && runs.back().fallback == missing)
            runs.back().end = at;
        else
            runs.push_back({begin, at, missing});
    }
    // Returns before `ascent` is touched; `Get` then renders the whole text in one piece.
    if (!anyMissing) return nullptr;
    TTF_Font* fallback = FallbackFont(pixelHeight);
    if (!fallback) return nullptr;

    std::vector<SDL_Surface*> pieces;
    int width = 0, below = 0;
    ascent = 0;
    for (const Run& run : runs) {
        TTF_Font* used = run.fallback ? fallback : font;
        const std::string part = text.substr(run.begin, run.end - run.begin);
        SDL_Surface* piece = TTF_RenderUTF8_Blended(used, part.c_str(), SDL_Color{255, 255, 255, 255});
        if (!piece) continue;
        // Copies the pixels with their alpha as they are. Blending onto the transparent line would
        // multiply the white by alpha and leave grey edges.
        SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
        pieces.push_back(piece);
        width += piece->w;
        ascent = std::max(ascent, TTF_FontAscent(used));
        // The line is as tall as the largest ascent plus the largest part below the baseline. With
        // ascents 15 and 17 and heights 19 and 21 it is 17 + 4 = 21, and the first piece starts at
        // y = 2.
        below = std::max(below, piece->h - TTF_FontAscent(used));
    }
    SDL_Surface* line = pieces.empty() ? nullptr
                                       : SDL_CreateRGBSurfaceWithFormat(0, width, ascent + below, 32,
                                                                        SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    std::size_t index = 0;
    for (const Run& run : runs) {
        if (index >= pieces.size()) break;
        SDL_Surface* piece = pieces[index++];
        // The loop also runs when the line could not be created, because it frees the pieces.
        if (line) {
            SDL_Rect to{x, ascent - TTF_FontAscent(run.fallback ? fallback : font), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, line, &to);
        }
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return line;
}

_TTF_Font* GlText::Font(int pixelHeight) {
    auto it = _fonts.find(pixelHeight);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_fontPath.c_str(), pixelHeight);
    if (!font) {
        Log::Error("[GlText] cannot open the font " + _fontPath + ": " + TTF_GetError());
        // From here on `Get` returns null for every text and size, cached ones included.
        _available = false;
    }
    _fonts.emplace(pixelHeight, font);
    return font;
}

const GlText::Texture* GlText::Get(std::string_view text, int pixelHeight, int frame) {
    if (!_available || text.empty()) return nullptr;
    // Clamped before the key is made, so heights 0 to 4 share one texture.
    pixelHeight = std::max(pixelHeight, 4);
    const uint64_t key = Key(text, pixelHeight);
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second.text == text && it->second.pixelHeight == pixelHeight) {
        it->second.lastUsedFrame = frame;
        return &it->second.texture;
    }
    TTF_Font* font = Font(pixelHeight);
    if (!font) return nullptr;
    std::string owned(text);
    int ascent = TTF_FontAscent(font);
    SDL_Surface* rendered = RenderWithFallback(owned, font, pixelHeight, ascent);
    if (!rendered) {
        // `RenderWithFallback` may have changed the ascent before returning null, so it is read
        // again for the main font.
        ascent = TTF_FontAscent(font);
        rendered = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (!rendered) return nullptr;
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, the order
    // glTexImage2D is told below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;

    Entry entry;
    entry.text = std::move(owned);
    entry.pixelHeight = pixelHeight;
    entry.lastUsedFrame = frame;
    entry.texture.width = rgba->w;
    entry.texture.height = rgba->h;
    entry.texture.ascent = ascent;
    glGenTextures(1, &entry.texture.id);
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    // SDL may pad its rows; GL wants the row length in pixels, hence pitch / 4. It is set back to
    // 0 because it is context state and would skew later uploads of tightly packed pixels.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only level 0 exists, and GL's default minifying filter needs mipmaps, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);

    if (it != _entries.end()) {  // a different text with the same key: replace it
        glDeleteTextures(1, &it->second.texture.id);
        it->second = std::move(entry);
        return &it->second.texture;
    }
    // The map keeps its elements in place when it grows, so the pointer holds until `Trim` drops
    // the entry or a text with the same key replaces it.
    return &_entries.emplace(key, std::move(entry)).first->second.texture;
}

void GlText::Trim(int frame, int frames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With `frames` 60, a text last used in frame 100 survives frame 160 and goes in frame
        // 161.
        if (frame - it->second.lastUsedFrame > frames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
