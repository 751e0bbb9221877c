/*
 * Decodes UTF-8 one sequence at a time and cuts text at sequence borders. Both cuts step through
 * the text with the same decoder, so a damaged byte counts as one code point there, just as it
 * does when text is read. The decoder reads the byte at its index without a range check, so
 * callers must keep the index below the text's size.
 */
#include "platform/ui/Utf8.h"

namespace platform::Utf8 {

uint32_t Next(std::string_view text, std::size_t& index) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(index);
    int length = 0;
    uint32_t cp = 0, minimum = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++index;
        return kReplacement;
    }
    if (index + length > text.size()) {
        ++index;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const uint8_t b = byte(index + k);
        if ((b & 0xC0) != 0x80) {
            ++index;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bytes E0 80 80 pass the mask checks but give 0, below the three-byte minimum of 0x800,
    // so the overlong form is refused here.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++index;
        return kReplacement;
    }
    index += length;
    return cp;
}

std::string_view CutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i;
        Next(text, next);
        // With a one-byte letter, then a two-byte one, and a limit of 2, the second would end at
        // 3, so the cut stays at 1.
        if (next > maxBytes) break;
        end = i = next;
    }
    return text.substr(0, end);
}

std::string_view CutToCodePoints(std::string_view text, std::size_t maxCodePoints) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < maxCodePoints && i < text.size(); ++n) Next(text, i);
    return text.substr(0, i);
}

}  // namespace platform::Utf8
