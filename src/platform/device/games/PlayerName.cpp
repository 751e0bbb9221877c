/*
 * Filters a name one code point at a time and copies the original bytes of those it keeps, so the
 * limit counts characters kept, not bytes read.
 */
#include "platform/device/games/PlayerName.h"

#include "platform/ui/Utf8.h"

namespace platform {

namespace {

bool IsDropped(uint32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c == 0x200E || c == 0x200F) return true;
    if (c >= 0x202A && c <= 0x202E) return true;
    if (c >= 0x2066 && c <= 0x2069) return true;
    return c == Utf8::kReplacement;
}

}  // namespace

std::string SanitizePlayerName(std::string_view name, std::size_t maxCodePoints) {
    std::string kept;
    std::size_t count = 0;
    std::size_t index = 0;
    while (index < name.size() && count < maxCodePoints) {
        const std::size_t start = index;
        const uint32_t c = Utf8::Next(name, index);
        if (IsDropped(c)) continue;
        // Leading blanks are skipped uncounted, while inner ones use up the limit.
        if (c == ' ' && kept.empty()) continue;
        kept.append(name.substr(start, index - start));
        ++count;
    }
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // Trimming follows the cut, so a name cut just behind a blank ends up shorter than the limit.
    return kept;
}

}  // namespace platform
