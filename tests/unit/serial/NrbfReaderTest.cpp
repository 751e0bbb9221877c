/*
 * Checks how NrbfReader treats hand-built streams: malformed or unsupported ones must be refused
 * with a telling message, a reference to a later object must resolve, and the size limits in the
 * options must hold. The tests chain calls on the byte builder, which appends records in stream
 * order, and hand the result to Read. Read gives back either a graph or an error text, so success
 * is checked before the graph or the error is used.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/serial/NrbfReader.h"
#include "unit/serial/NrbfBytes.h"

namespace platform {
namespace {

using nrbf_test::Bytes;

// Binary types, record types and primitive types as the stream numbers them.
constexpr uint8_t kString = 1, kObject = 2;
constexpr uint8_t kMemberReference = 9, kObjectNull = 10, kNullRun256 = 13, kNullRun = 14, kArraySinglePrimitive = 15;
constexpr uint8_t kInt32 = 8;

TEST(NrbfReaderTest, RefusesWhatTheFormatDoesNotAllow) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;  // part of the message
    };
    // Nests 80 arrays of one element, each later one being the element of the one before, and
    // closes the innermost with a null; that passes the limit of 64 the reader is expected to
    // enforce. The lambda returns by value, so the reference from End() is copied before b goes
    // away.
    const auto deep = [] {
        Bytes b;
        b.Header();
        for (int i = 1; i <= 80; ++i) b.ObjectArray(i, 1);
        b.U8(kObjectNull);
        return b.End();
    };
    // Many streams stop right after the offending record, since the refusal must come before the
    // rest would be read. String lengths carry seven bits per byte, lowest first: FF FF FF FF 07
    // gives 2^31 - 1, a legal length that the stream cannot fill, while a last byte of 0F gives
    // 2^32 - 1, which is out of range.
    Case cases[] = {
        {"empty", Bytes(), "empty"},
        {"no header", Bytes().U8(17).I32(1), "does not start with a stream header"},
        {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "unsupported format version 2.0"},
        {"no root", Bytes().Header(0).End(), "names no root"},
        {"unknown record type", Bytes().Header().U8(0x30), "unknown record type 48"},
        {"method call", Bytes().Header().U8(21), "MethodCall records are not supported"},
        {"second header", Bytes().Header().Header(), "a second stream header"},
        {"null outside an object", Bytes().Header().U8(kObjectNull).End(), "cannot stand outside an object"},
        {"missing message end", Bytes().Header().U8(6).I32(1).Str("a"), "stream ends inside record type"},
        {"trailing bytes", Bytes().Header().U8(6).I32(1).Str("a").End().U8(0), "1 bytes follow the end"},
        {"root not in the stream", Bytes().Header(5).U8(6).I32(1).Str("a").End(), "root object 5 is not in the stream"},
        {"duplicate object id", Bytes().Header().ObjectArray(1, 1).U8(6).I32(1).Str("a").End(), "object id 1 defined twice"},
        {"unresolved reference", Bytes().Header().ObjectArray(1, 1).U8(kMemberReference).I32(7).End(), "refers to object id 7, which the stream does not define"},
        {"reference to the wrong kind", Bytes().Header().Library(2).OneMemberClass(1, kString).U8(kMemberReference).I32(3).ObjectArray(3, 0).End(), "which is no String"},
        {"huge string", Bytes().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}), "longer than the rest of the stream"},
        {"length of six bytes", Bytes().Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "exceeds 2^31 - 1"},
        {"length past 2^31", Bytes().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "exceeds 2^31 - 1"},
        {"invalid UTF-8", Bytes().Header().U8(6).I32(1).Raw({2, 0xC3, 0x28}).End(), "not valid UTF-8"},
        {"huge primitive array", Bytes().Header().U8(kArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(kInt32), "larger than the stream can hold"},
        {"negative length", Bytes().Header().ObjectArray(1, -1), "array length is negative"},
        {"huge null run", Bytes().Header().ObjectArray(1, 0x7FFFFFFF).U8(kNullRun).I32(0x7FFFFFFF).End(), "larger than the stream can hold"},
        {"null run past the array", Bytes().Header().ObjectArray(1, 2).U8(kNullRun256).U8(3).End(), "passes the end of the array"},
        {"empty null run", Bytes().Header().ObjectArray(1, 2).U8(kNullRun).I32(0).End(), "null run of length 0"},
        {"null run as a member", Bytes().Header().Library(2).OneMemberClass(1, kObject).U8(kNullRun256).U8(2).End(), "cannot stand for a value"},
        {"boolean 2", Bytes().Header().U8(kArraySinglePrimitive).I32(1).I32(1).U8(1).U8(2).End(), "neither 0 nor 1"},
        {"primitive type 4", Bytes().Header().U8(kArraySinglePrimitive).I32(1).I32(1).U8(4), "invalid primitive type 4"},
        {"undefined library", Bytes().Header().OneMemberClass(1, kObject), "library id 2 is not defined"},
        {"untyped class", Bytes().Header().Library(2).U8(3).I32(1).Str("C").I32(1).Str("m").I32(2), "states no member types"},
        {"class id without class", Bytes().Header().U8(1).I32(1).I32(9), "no earlier class record"},
        {"invalid rank", Bytes().Header().U8(7).I32(1).U8(0).I32(2), "invalid rank 2"},
        {"invalid member type", Bytes().Header().Library(2).U8(5).I32(1).Str("C").I32(1).Str("m").U8(9), "invalid member type 9"},
        {"nested too deep", deep(), "nested deeper than 64"},
    };
    for (const Case& c : cases) {
        const auto read = NrbfReader::Read(c.bytes.Get());
        ASSERT_FALSE(read) << c.name;
        EXPECT_NE(read.Error().find(c.error), std::string::npos) << c.name << ": " << read.Error();
        // rfind with position 0 matches only at the start, so this asks for a leading "offset ".
        // References may point forward, so a missing target or root is known only once the stream
        // has been read; the cases named for references and for the root are excused.
        EXPECT_EQ(read.Error().rfind("offset ", 0) == 0 || std::string(c.name).find("reference") != std::string::npos ||
                      std::string(c.name) == "root not in the stream",
                  true)
            << c.name << ": errors while reading name the offset: " << read.Error();
    }
}

TEST(NrbfReaderTest, ForwardReferencesResolve) {
    // The array refers to the string defined after it, as BinaryFormatter writes objects.
    const auto read = NrbfReader::Read(
        Bytes().Header().ObjectArray(1, 2).U8(kMemberReference).I32(2).U8(kObjectNull).U8(6).I32(2).Str("later").End().Get());
    ASSERT_TRUE(read) << read.Error();
    const NrbfArray& array = *read.Value().Node(read.Value().Root()).AsArray();
    // Target() is a node id in the graph; it leads to the string that followed the array in the
    // stream.
    EXPECT_EQ(read.Value().Node(array.elements[0].Target()).AsString()->value, "later");
    EXPECT_TRUE(array.elements[1].IsNull());
}

TEST(NrbfReaderTest, MemoryStaysProportionalToTheInput) {
    // 13 bytes of null runs may not unpack to billions of elements, but a modest run is fine.
    NrbfReadOptions options;
    options.elementsPerInputByte = 4;
    // This stream has 17 + 9 + 5 + 1 = 32 bytes; at 4 elements a byte that makes 128, room for 100
    // elements but not for the 5000 below, whose stream is just as long.
    const auto small = Bytes().Header().ObjectArray(1, 100).U8(kNullRun).I32(100).End();
    EXPECT_TRUE(NrbfReader::Read(small.Get(), options));
    const auto large = Bytes().Header().ObjectArray(1, 5000).U8(kNullRun).I32(5000).End();
    EXPECT_FALSE(NrbfReader::Read(large.Get(), options));
    // Ten bytes is less than the 32 of the stream accepted above, so its size alone refuses it.
    options.maxInputSize = 10;
    EXPECT_FALSE(NrbfReader::Read(small.Get(), options));
}

}  // namespace
}  // namespace platform
