#include "platform/ui/TextFit.h"

#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view kEllipsis = "\u2026";
// Rounding of placements to whole pixels must not cut a line that fits.
constexpr float kTolerance = 0.5f;

bool Fits(Text& text, std::string_view line, float width) {
    text.SetText(line);
    return text.PreferredWidth() <= width + kTolerance;
}

std::string ShortenedLine(Text& text, std::string_view line, float width) {
    if (Fits(text, line, width)) return std::string(line);
    // Where each character ends; the longest start that fits with the ellipsis, by halving.
    std::vector<std::size_t> ends;
    for (std::size_t index = 0; index < line.size();) {
        Utf8::Next(line, index);
        ends.push_back(index);
    }
    const auto cut = [&](std::size_t characters) {
        std::string shown(line.substr(0, characters ? ends[characters - 1] : 0));
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        return shown + std::string(kEllipsis);
    };
    std::size_t low = 0, high = ends.size() - 1;  // `low` characters always fit (none does)
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (Fits(text, cut(middle), width))
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

}  // namespace

void TextFit::SetShortened(Text& text, std::string_view content) {
    const float width = text.GetRectTransform().GetRect().width;
    std::string shown;
    for (std::size_t start = 0;;) {
        const std::size_t end = content.find('\n', start);
        shown += ShortenedLine(text, content.substr(start, end == std::string_view::npos ? end : end - start),
                               width);
        if (end == std::string_view::npos) break;
        shown += '\n';
        start = end + 1;
    }
    text.SetText(shown);
}

}  // namespace platform
