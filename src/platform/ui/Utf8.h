#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

/// UTF-8 helpers for interface text. Text from outside may be damaged: a byte that does not
/// start or continue a valid sequence (also overlong forms, surrogates and values above
/// U+10FFFF) reads as U+FFFD, the replacement character, and decoding moves on by one byte.
namespace Utf8 {

inline constexpr uint32_t kReplacement = 0xFFFD;

/// The code point at `index`; moves `index` past it.
uint32_t Next(std::string_view text, std::size_t& index);
/// The longest prefix of at most `maxBytes` bytes that ends between two sequences.
std::string_view CutToBytes(std::string_view text, std::size_t maxBytes);
/// The prefix holding the first `maxCodePoints` code points.
std::string_view CutToCodePoints(std::string_view text, std::size_t maxCodePoints);

}  // namespace Utf8

}  // namespace platform
