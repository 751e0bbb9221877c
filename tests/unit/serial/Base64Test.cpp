/*
 * Checks Base64 encoding and decoding with known pairs in both directions, with round trips over
 * the full range of byte values, and with malformed texts that must be refused. Decode returns a
 * result that converts to bool; a good one carries the bytes and a refused one an error text, and
 * the tests look at the bool first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/Base64.h"

namespace platform {
namespace {

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(Bytes(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.Error();
        EXPECT_EQ(decoded.Value(), Bytes(plain));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(255 - i));
    for (std::size_t length = 0; length <= 4; ++length) {
        // Dropping 0 to 4 bytes from the end gives lengths 256 down to 252, which leave 1, 0, 2, 1
        // and 0 bytes after the last full group of three, so both padded endings and the unpadded
        // one occur.
        const std::vector<uint8_t> part(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(length));
        const auto decoded = Base64::Decode(Base64::Encode(part));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded.Value(), part);
    }
}

TEST(Base64Test, RefusesAnythingButCanonicalPaddedText) {
    const char* const bad[] = {
        "Zg",         // not a whole group
        "Zg=",        // padding cut short
        "Z===",       // three padding characters
        "=Zg=",       // padding first
        "Zg==Zm8=",   // padding inside
        "Zm9v!A==",   // outside the alphabet
        "Zm9v-_==",   // the URL-safe alphabet
        "Zm9v\nZg==", // line break
        " Zm9",       // space
        "Zh==",       // padding leaves set bits
        "Zm9=",       // likewise with one '='
    };
    for (const char* text : bad) {
        const auto decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded) << text;
        EXPECT_FALSE(decoded.Error().empty()) << text;
    }
}

}  // namespace
}  // namespace platform
