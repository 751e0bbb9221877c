#pragma once

#include <cstdint>

namespace platform {

/// Where a wrapped line of interface text may end. Latin text breaks after spaces; Chinese,
/// Japanese and Korean text between any two characters, except where the line-breaking rules
/// of those scripts forbid it (kinsoku): no line starts with closing punctuation, a closing
/// bracket, a small kana, the prolonged sound mark or an iteration mark (。、」）！？ー ッ ョ 々 ...),
/// and no line ends with an opening bracket (「（『【 ...). Text wraps by moving such a
/// character to the next line together with the one before it.
///
/// A run of katakana (with its prolonged sound marks and small kana) is one word, usually a
/// loanword: the line breaks before or after it, and inside it only when the word alone is wider
/// than the line, still never before a small kana or the prolonged sound mark.
namespace LineBreaks {

enum class BreakEnum {
    /// The line never ends here.
    None,
    /// Inside a word: the line ends here only to split a word too wide for a line of its own.
    InsideWord,
    /// The line may end here.
    Allowed,
};

/// Whether `c` is a character of the Chinese, Japanese or Korean scripts (or their punctuation
/// and full-width forms), between which lines may break.
bool IsCjk(uint32_t c);
/// Katakana letters, the prolonged sound mark, katakana iteration marks and small katakana, full
/// or half width; not the middle dot, which separates katakana words.
bool IsKatakanaWordCharacter(uint32_t c);
/// Closing punctuation and brackets, small kana, the prolonged sound mark and iteration marks.
bool CannotStartLine(uint32_t c);
/// Opening brackets and quotation marks.
bool CannotEndLine(uint32_t c);
/// The full stop, exclamation and question marks that end a Chinese or Japanese sentence.
bool EndsCjkSentence(uint32_t c);
/// How a line may end between `before` and `after`: after a space, or where either is a CJK
/// character, unless `after` cannot start a line or `before` cannot end one; between two
/// characters of a katakana word only inside the word.
BreakEnum BreakBetween(uint32_t before, uint32_t after);
/// Whether `BreakBetween` is `Allowed`.
bool BreakAllowed(uint32_t before, uint32_t after);

}  // namespace LineBreaks

}  // namespace platform
