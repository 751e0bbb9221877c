#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// Builds MS-NRBF bytes by hand for the reader's refusal tests.
namespace nrbf_test {

class Bytes {
public:
    Bytes& U8(uint8_t value) {
        _bytes.push_back(value);
        return *this;
    }
    Bytes& I32(int32_t value) {
        uint8_t raw[4];
        std::memcpy(raw, &value, 4);
        _bytes.insert(_bytes.end(), raw, raw + 4);
        return *this;
    }
    // A length-prefixed string (lengths below 128).
    Bytes& Str(std::string_view text) {
        U8(static_cast<uint8_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Raw(std::initializer_list<uint8_t> raw) {
        _bytes.insert(_bytes.end(), raw.begin(), raw.end());
        return *this;
    }
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(int32_t id, std::string_view name = "Lib") { return U8(12).I32(id).Str(name); }
    Bytes& End() { return U8(11); }
    // ArraySingleObject with its id and length; the elements follow.
    Bytes& ObjectArray(int32_t id, int32_t length) { return U8(16).I32(id).I32(length); }
    // ClassWithMembersAndTypes, library 2 (define it first), with one member of the given binary
    // type (and no extra type info); the value follows.
    Bytes& OneMemberClass(int32_t id, uint8_t binaryType) { return U8(5).I32(id).Str("C").I32(1).Str("m").U8(binaryType).I32(2); }

    const std::vector<uint8_t>& Get() const { return _bytes; }

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace nrbf_test
