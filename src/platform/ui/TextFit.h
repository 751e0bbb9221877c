#pragma once

#include <string_view>

namespace platform {

class Text;

namespace TextFit {

/// Sets `content` on `text` with every line that is wider than the text's rectangle cut at a
/// whole character and ended with "…", so that it fits: for names and other texts from outside
/// shown on one line each (horizontal overflow off, rich text off). Lines that fit stay as they
/// are; a line where not even the first character fits with the ellipsis shows the ellipsis.
/// Lays the text out a few times per cut line (allocates): call it when the text changes.
void SetShortened(Text& text, std::string_view content);

}  // namespace TextFit

}  // namespace platform
