#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;
struct SDL_Surface;

namespace platform {

/// One-line texts rendered with SDL2_ttf into OpenGL textures, kept while they are drawn. The
/// font is DejaVu Sans, with the Droid CJK font for the characters it lacks (Japanese, Chinese);
/// a text seen for the first time costs one render and one upload, a text drawn again costs
/// nothing. Needs the context current; texts unused for a while are dropped.
class GlText {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackFontPath =
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

    struct Texture {
        unsigned id = 0;
        int width = 0;   ///< pixels
        int height = 0;  ///< pixels
        int ascent = 0;  ///< pixels from the top to the baseline
    };

    explicit GlText(std::string fontPath = kDefaultFontPath, std::string fallbackPath = kFallbackFontPath);
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    /// False when the font could not be opened (texts are then skipped; logged once).
    bool Available() const { return _available; }
    /// The texture of `text` at `pixelHeight`, or null when it cannot be made.
    const Texture* Get(std::string_view text, int pixelHeight, int frame);
    /// Drops the textures not used in the last `frames` frames.
    void Trim(int frame, int frames);

private:
    struct Entry {
        std::string text;
        int pixelHeight = 0;
        Texture texture;
        int lastUsedFrame = 0;
    };

    _TTF_Font* Font(int pixelHeight);
    /// The fallback font, or null when it cannot be opened (logged once).
    _TTF_Font* FallbackFont(int pixelHeight);
    /// `text` drawn in runs of the font and of the fallback, on one baseline; null when the font
    /// has every character (or there is no fallback).
    SDL_Surface* RenderWithFallback(const std::string& text, _TTF_Font* font, int pixelHeight, int& ascent);

    std::string _fontPath;
    std::string _fallbackPath;
    bool _fallbackMissing = false;
    std::unordered_map<int, _TTF_Font*> _fallbackFonts;
    bool _available = true;
    bool _ttfStarted = false;
    std::unordered_map<int, _TTF_Font*> _fonts;
    std::unordered_map<uint64_t, Entry> _entries;
};

}  // namespace platform
