/*
 * Turns bytes into padded Base64 text and back. Both directions work on 24-bit groups, three bytes
 * against four characters, and share one alphabet: encoding indexes it directly, while decoding
 * looks characters up in a 256-entry reverse table built from it at compile time. Decoding stops
 * at the first fault and returns a failure, so no partly decoded bytes reach the caller.
 */
#include "platform/serial/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xFF;

// '=' keeps the invalid mark like any character outside the alphabet, and Decode relies on that to
// refuse misplaced padding.
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& entry : table) entry = kInvalid;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (rest == 2 ? uint32_t{bytes[i + 1]} << 8 : 0);
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

SerialResult<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    using Result = SerialResult<std::vector<uint8_t>>;
    if (text.size() % 4 != 0) {
        return Result::Failure("Base64 text of " + std::to_string(text.size()) + " characters is not a whole number of groups of 4");
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::size_t padding = 0;
        // Only the last group may be padded. In "Q=Q=" the padding counts as 1, so the '=' at
        // index 1 is still looked up and refused.
        if (last) padding = text[i + 3] == '=' ? (text[i + 2] == '=' ? 2 : 1) : 0;
        uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            uint8_t digit = 0;
            if (k < 4 - padding) {
                digit = kDecode[static_cast<uint8_t>(c)];
                if (digit == kInvalid) {
                    return Result::Failure(std::string("invalid Base64 character ") + (c == '=' ? "'=' before the end" : "code " + std::to_string(static_cast<uint8_t>(c))) +
                                           " at position " + std::to_string(i + k));
                }
            }
            group = (group << 6) | digit;
        }
        // The bits below the last whole byte must be zero: "QQ==" gives 0x410000 and passes as
        // 0x41, while "QR==" gives 0x411000 and fails on 0x1000.
        const uint32_t leftover = padding == 2 ? (group & 0xFFFF) : padding == 1 ? (group & 0xFF) : 0;
        if (leftover != 0) return Result::Failure("Base64 padding leaves non-zero bits at position " + std::to_string(i));
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>((group >> 8) & 0xFF));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(group & 0xFF));
    }
    return Result::Success(std::move(bytes));
}

}  // namespace platform
