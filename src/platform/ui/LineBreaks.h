#pragma once

#include <cstdint>

namespace platform {

/// Where a wrapped line of interface text may end. Latin text breaks after spaces; Chinese,
/// Japanese and Korean text between any two characters, except where the line-breaking rules
/// of those scripts forbid it (kinsoku): no line starts with closing punctuation, a closing
/// bracket, a small kana, the prolonged sound mark or an iteration mark (。、」）！？ー ッ ョ 々 ...),
/// and no line ends with an opening bracket (「（『【 ...). Text wraps by moving such a
/// character to the next line together with the one before it.
namespace LineBreaks {

/// Whether `c` is a character of the Chinese, Japanese or Korean scripts (or their punctuation
/// and full-width forms), between which lines may break.
bool IsCjk(uint32_t c);
/// Closing punctuation and brackets, small kana, the prolonged sound mark and iteration marks.
bool CannotStartLine(uint32_t c);
/// Opening brackets and quotation marks.
bool CannotEndLine(uint32_t c);
/// Whether a line may end between `before` and `after`: after a space, or where either is a CJK
/// character, unless `after` cannot start a line or `before` cannot end one.
bool BreakAllowed(uint32_t before, uint32_t after);

}  // namespace LineBreaks

}  // namespace platform
