#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// A player name as the games service hands it on: only valid UTF-8 (damaged bytes are dropped),
/// without C0 and C1 control characters, without the direction marks, embeddings, overrides and
/// isolates (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), trimmed of blanks at both ends,
/// and cut after `maxCodePoints` code points. Names come from outside (the system login, another
/// player's profile); shown with markup off they can neither restyle nor reverse the text.
std::string SanitizePlayerName(std::string_view name, std::size_t maxCodePoints);

}  // namespace platform
