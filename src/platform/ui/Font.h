#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// A TrueType font file for interface text, with an optional fallback for the characters it
/// lacks (the default font falls back to the CJK font, so Japanese and Chinese show in any
/// element). Sizes are chosen per text; the glyphs live in the shared `FontAtlas`.
class Font {
public:
    static constexpr const char* kDefaultPath = "fonts/DejaVuSans";
    static constexpr const char* kBoldPath = "fonts/DejaVuSans-Bold";
    static constexpr const char* kCjkPath = "fonts/DroidSansFallbackFull";

    /// A font from the resource store ("fonts/DejaVuSans"), with the CJK font as its fallback;
    /// null (logged) when the file is missing or refused. Loaded once per application and path.
    static std::shared_ptr<Font> Load(std::string_view path);
    /// DejaVu Sans; null only when the fonts are not installed.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> Bold();

    Font(std::string name, std::string file, int id);

    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }
    /// Unique per font of the application.
    int Id() const { return _id; }
    const std::shared_ptr<Font>& Fallback() const { return _fallback; }
    void SetFallback(std::shared_ptr<Font> fallback) { _fallback = std::move(fallback); }

private:
    std::string _name;
    std::string _file;
    int _id;
    std::shared_ptr<Font> _fallback;
};

}  // namespace platform
