#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct _TTF_Font;

namespace platform {

/// One-line texts rendered with SDL2_ttf into OpenGL textures, kept while they are drawn. The
/// font is DejaVu Sans; a text seen for the first time costs one render and one upload, a text
/// drawn again costs nothing. Needs the context current; texts unused for a while are dropped.
class GlText {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    struct Texture {
        unsigned id = 0;
        int width = 0;   ///< pixels
        int height = 0;  ///< pixels
        int ascent = 0;  ///< pixels from the top to the baseline
    };

    explicit GlText(std::string fontPath = kDefaultFontPath);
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

    std::string _fontPath;
    bool _available = true;
    bool _ttfStarted = false;
    std::unordered_map<int, _TTF_Font*> _fonts;
    std::unordered_map<uint64_t, Entry> _entries;
};

}  // namespace platform
