#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/SerialResult.h"

namespace platform {

/// Standard Base64 (the RFC 4648 alphabet with '+' and '/', padded with '=' to whole groups of 4).
class Base64 {
public:
    static std::string Encode(std::span<const uint8_t> bytes);
    /// Strict: the length must be a multiple of 4, only the alphabet may appear, '=' only as the
    /// last one or two characters, and the bits a padded group leaves over must be zero (so each
    /// byte sequence has exactly one text). No whitespace or line breaks.
    static SerialResult<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace platform
