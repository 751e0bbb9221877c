/*
 * Decides from two neighbouring code points whether a line may end between them. Character classes
 * are range tests or searches in two sorted tables, and BreakBetween applies them in a fixed
 * order: whether a break is possible at all, then the prohibitions, then the katakana rule. No
 * state is kept. BreakAllowed treats InsideWord as no break, so code that has to split an overlong
 * word must ask BreakBetween.
 */
#include "platform/ui/LineBreaks.h"

#include <algorithm>
#include <iterator>

namespace platform::LineBreaks {

namespace {

// Sorted, so a lookup is a binary search.
constexpr uint32_t kNoLineStart[] = {
    0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D,  // ! ) , . : ; ? ] }
    0x00BB,                                                                  // »
    0x2010, 0x2013, 0x2019, 0x201D, 0x2025, 0x2026, 0x203C, 0x2047, 0x2048, 0x2049, 0x3001, 0x3002, 0x3005,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301B, 0x301C, 0x301E, 0x301F, 0x303B,
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x309B,
    0x309C, 0x309D, 0x309E, 0x30A0, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7,
    0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B,
    0xFF1F, 0xFF3D, 0xFF5D, 0xFF60, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF67, 0xFF68, 0xFF69, 0xFF6A, 0xFF6B,
    0xFF6C, 0xFF6D, 0xFF6E, 0xFF6F, 0xFF70, 0xFF9E, 0xFF9F,
};

// Must stay in ascending order too, since Contains runs the same binary search on it.
constexpr uint32_t kNoLineEnd[] = {
    0x0028, 0x005B, 0x007B,  // ( [ {
    0x00AB,                  // «
    0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016,
    0x3018, 0x301A, 0x301D, 0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
};

template <std::size_t N>
bool Contains(const uint32_t (&sorted)[N], uint32_t c) {
    return std::binary_search(std::begin(sorted), std::end(sorted), c);
}

// This block is tested as a range and is not listed in kNoLineStart, so CannotStartLine has to ask
// both.
bool IsSmallKatakanaExtension(uint32_t c) { return c >= 0x31F0 && c <= 0x31FF; }

}  // namespace

bool IsCjk(uint32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

bool IsKatakanaWordCharacter(uint32_t c) {
    // The gap at 0x30FB leaves out the middle dot, so it ends a katakana word; being in
    // kNoLineStart, it still cannot start a line.
    return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) || IsSmallKatakanaExtension(c) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

bool CannotStartLine(uint32_t c) { return Contains(kNoLineStart, c) || IsSmallKatakanaExtension(c); }

bool CannotEndLine(uint32_t c) { return Contains(kNoLineEnd, c); }

bool EndsCjkSentence(uint32_t c) { return c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0xFF61; }

BreakEnum BreakBetween(uint32_t before, uint32_t after) {
    // Two Latin letters stop here, while a Latin letter beside a CJK character goes on to the
    // rules below.
    if (before != ' ' && !IsCjk(before) && !IsCjk(after)) return BreakEnum::None;
    // Must come before the katakana test: 0x30AB followed by the small 0x30C3 gives None, whereas
    // 0x30AB followed by 0x30BF gives InsideWord.
    if (CannotStartLine(after) || CannotEndLine(before)) return BreakEnum::None;
    if (IsKatakanaWordCharacter(before) && IsKatakanaWordCharacter(after)) return BreakEnum::InsideWord;
    return BreakEnum::Allowed;
}

bool BreakAllowed(uint32_t before, uint32_t after) {
    return BreakBetween(before, after) == BreakEnum::Allowed;
}

}  // namespace platform::LineBreaks
