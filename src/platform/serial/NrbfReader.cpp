/*
 * Parses an MS-NRBF byte stream into an NrbfGraph, or returns a failure with a message saying what
 * was wrong. A one-shot parser walks the bytes once, reading the header and then records until the
 * end-of-message record, and descends recursively into objects written inside others. While it
 * reads, references hold the stream's object ids, because a reference may come before its target.
 * A final pass replaces them with node indexes and checks that each target suits its place. Errors
 * travel as an internal exception that is caught at the public entry point.
 */
#include "platform/serial/NrbfReader.h"

#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace platform {
namespace {

// Raw copies stream bytes straight into integers and floats, so a big-endian host would read each
// multi-byte value reversed.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

using BinaryTypeEnum = NrbfFormat::BinaryTypeEnum;
using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;
using RecordTypeEnum = NrbfFormat::RecordTypeEnum;
using BinaryArrayTypeEnum = NrbfFormat::BinaryArrayTypeEnum;

// Thrown inside the parser only; Read() turns it into a failed result.
struct ReadError {
    // Starts with a byte offset when the fault was found while reading. Faults found while
    // resolving references name object ids instead, since the position is at the end by then.
    std::string message;
};

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        std::size_t extra = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // The sequence needs extra + 1 bytes from i on. The check comes before the loop, which
        // would otherwise read past the end of a cut-off sequence.
        if (text.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point that needs the given number of continuation bytes, indexed by extra.
        // The bytes C0 80 decode to 0, which is below 0x80, so this overlong form is refused.
        static constexpr uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinimum[extra] || codePoint > 0x10FFFF) return false;
        // Surrogate halves are not characters in UTF-8: ED A0 80 decodes to 0xD800 and is refused
        // here.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        i += extra + 1;
    }
    return true;
}

// Where a value stands, for the checks on which records may appear there.
struct Slot {
    const NrbfTypeInfo* type = nullptr;  // null: untyped (any record)
    bool inArray = false;                // null runs are allowed
};

// Holds the state of one parse: the read position, the remaining element budget and the tables
// that map stream ids to nodes, libraries and class layouts. The position never passes the end of
// the input, which Need and Remaining depend on for their subtraction. Run moves the graph out, so
// a Parser serves one stream only.
class Parser {
public:
    // Keeps a view of the bytes and a reference to the options, so both must outlive the parser.
    // The element budget grows with the input: 100 bytes at 4 elements per byte allow 1424
    // elements, and the fixed 1024 lets small streams hold long null runs.
    Parser(std::span<const uint8_t> bytes, const NrbfReadOptions& options)
        : _bytes(bytes), _options(options), _elementBudget(bytes.size() * options.elementsPerInputByte + 1024) {}

    NrbfGraph Run() {
        if (_bytes.size() > _options.maxInputSize) {
            Fail("input of " + std::to_string(_bytes.size()) + " bytes is longer than the limit of " +
                 std::to_string(_options.maxInputSize));
        }
        const int32_t rootId = ReadHeader();
        while (true) {
            // Remembered before the type byte is read, so the message points at the record itself
            // and not behind it.
            const std::size_t at = _pos;
            const auto type = ReadRecordType();
            if (type == RecordTypeEnum::MessageEnd) break;
            if (type == RecordTypeEnum::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // Nulls, references and typed primitives are values and make sense only in a member or
            // element position.
            if (!IsObjectRecord(type)) {
                FailAt(at, std::string(NrbfFormat::Name(type)) + " record cannot stand outside an object");
            }
            // The returned index is not needed here: AddNode has already registered the object by
            // its id, which is how Resolve finds it.
            ReadObject(type, 1);
        }
        // The end-of-message record must be the last byte, so a stream with other data appended
        // fails.
        if (_pos != _bytes.size()) {
            Fail(std::to_string(_bytes.size() - _pos) + " bytes follow the end of the message");
        }
        // Has to wait for the whole stream, as the root and any other target may be defined after
        // the records that refer to them.
        Resolve(rootId);
        return std::move(_graph);
    }

    [[noreturn]] void Fail(const std::string& message) const { FailAt(_pos, message); }
    [[noreturn]] static void FailAt(std::size_t offset, const std::string& message) {
        throw ReadError{"offset " + std::to_string(offset) + ": " + message};
    }

private:
    // ---- [SECTION] bytes

    void Need(std::size_t count, const char* what) const {
        // Compares against what is left instead of adding count to _pos, so a huge count cannot
        // wrap around and pass.
        if (_bytes.size() - _pos < count) Fail(std::string("stream ends inside ") + what);
    }
    std::size_t Remaining() const { return _bytes.size() - _pos; }

    template <class T>
    T Raw(const char* what) {
        Need(sizeof(T), what);
        T value;
        // Copied with memcpy because values in the stream follow each other without alignment.
        std::memcpy(&value, _bytes.data() + _pos, sizeof(T));
        _pos += sizeof(T);
        return value;
    }
    uint8_t U8(const char* what) { return Raw<uint8_t>(what); }
    int32_t I32(const char* what) { return Raw<int32_t>(what); }

    // Reads a signed Int32 that must not be negative, so that callers can widen it to size_t
    // without getting a huge number.
    int32_t Count(const char* what) {
        const int32_t value = I32(what);
        if (value < 0) Fail(std::string(what) + " is negative (" + std::to_string(value) + ")");
        return value;
    }

    // A length-prefixed UTF-8 string: the byte length in 7-bit groups, low group first, at most 5
    // (the fifth may hold only 3 bits and no continuation).
    std::string LengthPrefixedString(const char* what) {
        // Example: the bytes AC 02 give 0x2C plus 2 << 7, which is 44 + 256 = 300.
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t part = U8(what);
            // The mask 0xF8 covers the continuation bit as well, so the loop cannot go on to a
            // sixth byte, and the shift stays within 32 bits.
            if (shift == 28 && (part & 0xF8) != 0) Fail(std::string("length of ") + what + " exceeds 2^31 - 1");
            length |= static_cast<uint32_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) break;
        }
        // Checked before the string is built, so a false length cannot cause a large allocation or
        // a read past the input.
        if (length > Remaining()) {
            Fail(std::string(what) + " of " + std::to_string(length) + " bytes is longer than the rest of the stream");
        }
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), length);
        // The position moves on only after this check, so the error offset is the first byte of
        // the text.
        if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8");
        _pos += length;
        return text;
    }

    RecordTypeEnum ReadRecordType() {
        const uint8_t value = U8("record type");
        if (!NrbfFormat::IsValidRecordType(value)) {
            FailAt(_pos - 1, "unknown record type " + std::to_string(value));
        }
        const auto type = static_cast<RecordTypeEnum>(value);
        // These two pass IsValidRecordType because the format defines them, but the parser has no
        // code to read them.
        if (type == RecordTypeEnum::MethodCall || type == RecordTypeEnum::MethodReturn) {
            FailAt(_pos - 1, std::string(NrbfFormat::Name(type)) + " records are not supported");
        }
        // ReadHeader consumes the leading 0 byte without calling this method, so a header type
        // seen here stands in the middle of the stream.
        if (type == RecordTypeEnum::SerializedStreamHeader) FailAt(_pos - 1, "a second stream header");
        return type;
    }

    // Checks the byte before the cast, so the result is one of the types ReadPrimitive has a case
    // for.
    PrimitiveTypeEnum ReadPrimitiveType(const char* what) {
        const uint8_t value = U8(what);
        if (!NrbfFormat::IsValuePrimitive(value)) FailAt(_pos - 1, "invalid primitive type " + std::to_string(value));
        return static_cast<PrimitiveTypeEnum>(value);
    }

    NrbfValue ReadPrimitive(PrimitiveTypeEnum type) {
        switch (type) {
            case PrimitiveTypeEnum::Boolean: {
                const uint8_t value = U8("Boolean");
                // Only 0 and 1 are accepted. Another number would be lost in the conversion to
                // bool, and it suggests that the reader is out of step with the data.
                if (value > 1) FailAt(_pos - 1, "Boolean value " + std::to_string(value) + " is neither 0 nor 1");
                return NrbfValue::Boolean(value != 0);
            }
            case PrimitiveTypeEnum::Byte: return NrbfValue::Byte(U8("Byte"));
            case PrimitiveTypeEnum::SByte: return NrbfValue::SByte(Raw<int8_t>("SByte"));
            case PrimitiveTypeEnum::Char: return NrbfValue::Char(ReadChar());
            case PrimitiveTypeEnum::Decimal: return NrbfValue::Decimal(ReadDecimal());
            case PrimitiveTypeEnum::Double: return NrbfValue::Double(Raw<double>("Double"));
            case PrimitiveTypeEnum::Int16: return NrbfValue::Int16(Raw<int16_t>("Int16"));
            case PrimitiveTypeEnum::Int32: return NrbfValue::Int32(Raw<int32_t>("Int32"));
            case PrimitiveTypeEnum::Int64: return NrbfValue::Int64(Raw<int64_t>("Int64"));
            case PrimitiveTypeEnum::Single: return NrbfValue::Single(Raw<float>("Single"));
            case PrimitiveTypeEnum::TimeSpan: return NrbfValue::TimeSpan(Raw<int64_t>("TimeSpan"));
            // TimeSpan and DateTime are kept as their raw 64 bits; nothing here interprets or
            // range-checks them.
            case PrimitiveTypeEnum::DateTime: return NrbfValue::DateTime(Raw<uint64_t>("DateTime"));
            case PrimitiveTypeEnum::UInt16: return NrbfValue::UInt16(Raw<uint16_t>("UInt16"));
            case PrimitiveTypeEnum::UInt32: return NrbfValue::UInt32(Raw<uint32_t>("UInt32"));
            case PrimitiveTypeEnum::UInt64: return NrbfValue::UInt64(Raw<uint64_t>("UInt64"));
            // Types from the stream have passed ReadPrimitiveType, but those supplied by
            // options.memberTypes have not and can end here, for example with None or String.
            default: Fail("primitive type " + std::to_string(static_cast<int>(type)) + " has no value");
        }
    }

    // A UTF-16 code unit stored as UTF-8 (1 to 3 bytes).
    char16_t ReadChar() {
        const std::size_t at = _pos;
        const uint8_t lead = U8("Char");
        // A continuation byte (0x80 to 0xBF) or a four-byte lead falls through to 3 and is
        // refused: the first cannot start a character, and the second would need two UTF-16 units.
        std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
        if (extra == 3) FailAt(at, "Char is not one UTF-16 code unit in UTF-8");
        Need(extra, "Char");
        // The view starts at the lead byte, one before _pos, so the validity check sees the whole
        // sequence. That check also refuses surrogate halves.
        const std::string_view text(reinterpret_cast<const char*>(_bytes.data() + at), extra + 1);
        if (!IsValidUtf8(text)) FailAt(at, "Char is not valid UTF-8");
        // Keeps the payload bits of the lead and appends six per continuation byte: E2 82 AC gives
        // 0x2, then 0x82, then 0x20AC. The result is below 0x10000, so the cast to char16_t loses
        // nothing.
        uint32_t codePoint = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 0; k < extra; ++k) codePoint = (codePoint << 6) | (_bytes[_pos + k] & 0x3F);
        _pos += extra;
        return static_cast<char16_t>(codePoint);
    }

    // The value stays text, as it stands in the stream, so no digits are lost to a conversion.
    // Only digits, '.' and a leading sign may occur.
    std::string ReadDecimal() {
        const std::size_t at = _pos;
        std::string text = LengthPrefixedString("Decimal");
        bool digit = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                digit = true;
            } else if (!(c == '.' || ((c == '-' || c == '+') && i == 0))) {
                FailAt(at, "Decimal \"" + text + "\" is not a number");
            }
        }
        // Catches texts that pass the character test without holding a number, such as an empty
        // one, "-" or ".".
        if (!digit) FailAt(at, "Decimal \"" + text + "\" is not a number");
        return text;
    }

    // Charges entries against one budget for the whole stream. It is needed because a few bytes
    // can stand for many elements through null runs, so the input length alone does not bound the
    // memory used. Callers charge before they reserve.
    void SpendElements(std::size_t count, const char* what) {
        if (count > _elementBudget) {
            Fail(std::string(what) + " of " + std::to_string(count) + " entries is more than the stream can hold");
        }
        _elementBudget -= count;
    }

    // ---- [SECTION] records

    static bool IsObjectRecord(RecordTypeEnum type) {
        switch (type) {
            case RecordTypeEnum::ClassWithId:
            case RecordTypeEnum::SystemClassWithMembers:
            case RecordTypeEnum::ClassWithMembers:
            case RecordTypeEnum::SystemClassWithMembersAndTypes:
            case RecordTypeEnum::ClassWithMembersAndTypes:
            case RecordTypeEnum::BinaryObjectString:
            case RecordTypeEnum::BinaryArray:
            case RecordTypeEnum::ArraySinglePrimitive:
            case RecordTypeEnum::ArraySingleObject:
            case RecordTypeEnum::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    int32_t ReadHeader() {
        // Must come first, since the next line reads byte 0 and the position is then set to 1.
        if (_bytes.empty()) Fail("the stream is empty");
        if (_bytes[0] != 0) Fail("the stream does not start with a stream header");
        _pos = 1;
        const int32_t rootId = I32("stream header");
        I32("stream header");  // header id: -1 from BinaryFormatter, other values from remoting
        const int32_t major = I32("stream header");
        const int32_t minor = I32("stream header");
        if (major != NrbfFormat::kMajorVersion || minor != NrbfFormat::kMinorVersion) {
            // The offsets follow from the layout: type byte at 0, root id at 1, header id at 5,
            // major version at 9, minor version at 13.
            FailAt(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
        // Id 0 is refused for objects too, so a root id of 0 could never be found.
        if (rootId == 0) FailAt(1, "the stream names no root object");
        return rootId;
    }

    void ReadLibrary() {
        const std::size_t at = _pos;
        const int32_t id = I32("BinaryLibrary");
        std::string name = LengthPrefixedString("library name");
        if (id == 0) FailAt(at, "library id 0");
        // emplace leaves an existing entry alone and reports false, so a second definition fails
        // instead of silently changing what the id means.
        if (!_libraries.emplace(id, std::move(name)).second) FailAt(at, "library id " + std::to_string(id) + " defined twice");
    }

    // Libraries have to be defined before the class that names them. The caller passes the offset
    // of the id, because the position is already past it.
    const std::string& LibraryName(int32_t id, std::size_t at) const {
        const auto found = _libraries.find(id);
        if (found == _libraries.end()) FailAt(at, "library id " + std::to_string(id) + " is not defined before its use");
        return found->second;
    }

    int32_t ReadObjectId(const char* what) {
        const std::size_t at = _pos;
        const int32_t id = I32(what);
        if (id == 0) FailAt(at, std::string(what) + " has object id 0");
        // Registered at once, so an object written inside another cannot reuse the outer one's id.
        if (!_definedIds.insert(id).second) FailAt(at, "object id " + std::to_string(id) + " defined twice");
        return id;
    }

    // Nodes are added once their contents are read, so an object written inside another gets the
    // lower index, and the outermost one comes after everything nested in it.
    NrbfNodeId AddNode(NrbfNode node) {
        // Taken before the node is moved from.
        const int32_t id = node.objectId;
        const NrbfNodeId index = _graph.Add(std::move(node));
        _objects.emplace(id, index);
        return index;
    }

    NrbfTypeInfo ReadTypeDetail(BinaryTypeEnum binaryType) {
        NrbfTypeInfo info;
        info.binaryType = binaryType;
        switch (binaryType) {
            // Both forms are followed by one primitive type byte: the type of the value itself or
            // that of the array's elements.
            case BinaryTypeEnum::Primitive:
            case BinaryTypeEnum::PrimitiveArray:
                info.primitiveType = ReadPrimitiveType("member type");
                break;
            case BinaryTypeEnum::SystemClass:
                info.className = LengthPrefixedString("class name");
                break;
            case BinaryTypeEnum::Class: {
                info.className = LengthPrefixedString("class name");
                // Taken before the id is read, so that an undefined library is reported at the id.
                const std::size_t at = _pos;
                info.libraryName = LibraryName(I32("library id"), at);
                break;
            }
            // String, Object, ObjectArray and StringArray carry no further data, so nothing may be
            // consumed for them.
            default:
                break;
        }
        return info;
    }

    BinaryTypeEnum ReadBinaryType() {
        const uint8_t value = U8("member type");
        if (!NrbfFormat::IsValidBinaryType(value)) FailAt(_pos - 1, "invalid member type " + std::to_string(value));
        return static_cast<BinaryTypeEnum>(value);
    }

    // ClassInfo: object id, name, member count, member names.
    int32_t ReadClassInfo(NrbfClassLayout& layout) {
        const int32_t id = ReadObjectId("class record");
        layout.name = LengthPrefixedString("class name");
        const int32_t count = Count("member count");
        // Each name takes at least its length byte, so a count above the remaining bytes cannot be
        // true. Checking it here keeps the reserve below bounded by the input.
        if (static_cast<std::size_t>(count) > Remaining()) Fail("member count " + std::to_string(count) + " is more than the stream can hold");
        layout.memberNames.reserve(static_cast<std::size_t>(count));
        for (int32_t i = 0; i < count; ++i) layout.memberNames.push_back(LengthPrefixedString("member name"));
        return id;
    }

    // The stream lists the kinds of all members first and their details afterwards, hence two
    // passes. For an Int32 and a String member the bytes are 00 01 08: two kinds, then the
    // primitive type of the first.
    void ReadMemberTypes(NrbfClassLayout& layout) {
        const std::size_t count = layout.memberNames.size();
        Need(count, "member types");
        std::vector<BinaryTypeEnum> kinds;
        kinds.reserve(count);
        for (std::size_t i = 0; i < count; ++i) kinds.push_back(ReadBinaryType());
        layout.memberTypes.reserve(count);
        for (const BinaryTypeEnum kind : kinds) layout.memberTypes.push_back(ReadTypeDetail(kind));
    }

    // Fills in types for records that state only member names, by asking the options.memberTypes
    // callback. Without them the values could not be read, because a primitive member is stored as
    // bare bytes with no type in front.
    void SupplyMemberTypes(NrbfClassLayout& layout, std::size_t at) {
        if (layout.memberNames.empty()) return;
        std::optional<std::vector<NrbfTypeInfo>> types;
        if (_options.memberTypes) types = _options.memberTypes(layout);
        if (!types) FailAt(at, "class " + layout.name + " states no member types and none are known for it");
        // ReadClass indexes memberTypes by member position, so both lists must have the same
        // length.
        if (types->size() != layout.memberNames.size()) FailAt(at, "member types known for class " + layout.name + " do not match its members");
        layout.memberTypes = std::move(*types);
    }

    // Reads the body of an object whose type byte is already consumed, and returns the index of
    // its node. Nested values return here through InlineObject with depth + 1, so the limit also
    // bounds the recursion on the call stack.
    NrbfNodeId ReadObject(RecordTypeEnum type, std::size_t depth) {
        if (depth > _options.maxDepth) Fail("records nested deeper than " + std::to_string(_options.maxDepth));
        switch (type) {
            case RecordTypeEnum::ClassWithId:
            case RecordTypeEnum::SystemClassWithMembers:
            case RecordTypeEnum::ClassWithMembers:
            case RecordTypeEnum::SystemClassWithMembersAndTypes:
            case RecordTypeEnum::ClassWithMembersAndTypes:
                return ReadClass(type, depth);
            case RecordTypeEnum::BinaryObjectString: {
                const int32_t id = ReadObjectId("BinaryObjectString");
                return AddNode(NrbfNode{NrbfString{LengthPrefixedString("string")}, id});
            }
            case RecordTypeEnum::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordTypeEnum::ArraySinglePrimitive:
            case RecordTypeEnum::ArraySingleObject:
            case RecordTypeEnum::ArraySingleString:
                return ReadSingleArray(type, depth);
            default:
                Fail(std::string(NrbfFormat::Name(type)) + " record is not an object");
        }
    }

    NrbfNodeId ReadClass(RecordTypeEnum type, std::size_t depth) {
        const std::size_t at = _pos;
        int32_t id = 0;
        std::shared_ptr<const NrbfClassLayout> layout;
        // A repeated class: the record names an earlier class record by its object id and reuses
        // that layout. Only records that spell out a class are in _layouts, so the id of an object
        // that was itself read from a ClassWithId does not work here.
        if (type == RecordTypeEnum::ClassWithId) {
            id = ReadObjectId("ClassWithId");
            const int32_t metadataId = I32("ClassWithId");
            const auto found = _layouts.find(metadataId);
            if (found == _layouts.end()) {
                FailAt(at, "ClassWithId refers to object " + std::to_string(metadataId) + ", which is no earlier class record");
            }
            layout = found->second;
        } else {
            auto fresh = std::make_shared<NrbfClassLayout>();
            id = ReadClassInfo(*fresh);
            const bool typed = type == RecordTypeEnum::ClassWithMembersAndTypes ||
                               type == RecordTypeEnum::SystemClassWithMembersAndTypes;
            const bool system = type == RecordTypeEnum::SystemClassWithMembers ||
                                type == RecordTypeEnum::SystemClassWithMembersAndTypes;
            // The order is fixed by the stream: member types, if stated, come before the library
            // id.
            if (typed) ReadMemberTypes(*fresh);
            if (!system) {
                const std::size_t libraryAt = _pos;
                fresh->libraryName = LibraryName(I32("library id"), libraryAt);
                // NrbfClassLayout tells system classes by their empty library name, so an empty
                // one here would turn this class into a system class.
                if (fresh->libraryName.empty()) FailAt(libraryAt, "library of class " + fresh->name + " has an empty name");
            }
            // Comes after the library id, so the callback sees the layout with its library name
            // filled in.
            if (!typed) SupplyMemberTypes(*fresh, at);
            layout = std::move(fresh);
            // Registered before the values are read, because a member may hold another object of
            // the same class that refers back to this record.
            _layouts.emplace(id, layout);
        }
        // A short ClassWithId record can reuse a layout with many members, so the count is charged
        // before space is reserved for the values.
        SpendElements(layout->memberNames.size(), "class");
        NrbfClass object{layout, {}};
        object.values.reserve(layout->memberNames.size());
        for (std::size_t i = 0; i < layout->memberNames.size(); ++i) {
            // The local shared pointer keeps the layout, and so the type this slot points to,
            // alive through the nested reads. Members pass no null counter, since runs are only
            // allowed in arrays.
            object.values.push_back(ReadValue(Slot{&layout->memberTypes[i], false}, depth, nullptr));
        }
        return AddNode(NrbfNode{std::move(object), id});
    }

    // Total element count of an array of these lengths, bounded by the budget.
    std::size_t ElementCount(const std::vector<int32_t>& lengths) {
        std::size_t total = 1;
        for (const int32_t length : lengths) {
            const auto size = static_cast<std::size_t>(length);
            // Dividing the budget avoids an overflow in the product. With 1324 left, lengths 40
            // and 50 fail at the second step, as 40 is more than 1324 / 50 = 26. A length of 0
            // skips the test, which would divide by it.
            if (size != 0 && total > _elementBudget / size) Fail("array is larger than the stream can hold");
            total *= size;
        }
        return total;
    }

    NrbfNodeId ReadBinaryArray(std::size_t depth) {
        const int32_t id = ReadObjectId("BinaryArray");
        const std::size_t shapeAt = _pos;
        const uint8_t shape = U8("array shape");
        if (!NrbfFormat::IsValidArrayType(shape)) FailAt(shapeAt, "invalid array shape " + std::to_string(shape));
        NrbfArray array;
        array.recordType = RecordTypeEnum::BinaryArray;
        array.arrayType = static_cast<BinaryArrayTypeEnum>(shape);
        const std::size_t rankAt = _pos;
        const int32_t rank = I32("array rank");
        // Jagged arrays count as single too: they have one dimension, and their elements are
        // arrays in turn.
        const bool single = array.arrayType == BinaryArrayTypeEnum::Single || array.arrayType == BinaryArrayTypeEnum::SingleOffset ||
                            array.arrayType == BinaryArrayTypeEnum::Jagged || array.arrayType == BinaryArrayTypeEnum::JaggedOffset;
        // Limits the loops below, which read one length and perhaps one lower bound per dimension.
        if (rank < 1 || rank > NrbfFormat::kMaxRank || (single && rank != 1)) {
            FailAt(rankAt, "invalid rank " + std::to_string(rank) + " for the array shape");
        }
        // A new NrbfArray starts with one length of 0, which would otherwise count as an extra
        // dimension.
        array.lengths.clear();
        for (int32_t i = 0; i < rank; ++i) array.lengths.push_back(Count("array length"));
        if (NrbfFormat::HasLowerBounds(array.arrayType)) {
            for (int32_t i = 0; i < rank; ++i) {
                const int32_t bound = I32("array lower bound");
                // The last index is bound + length - 1, computed in 64 bits so that the sum cannot
                // overflow. A bound of 2147483647 fits with length 1 but not with length 2.
                if (static_cast<int64_t>(bound) + array.lengths[static_cast<std::size_t>(i)] - 1 > std::numeric_limits<int32_t>::max()) {
                    Fail("array bounds exceed the range of Int32");
                }
                array.lowerBounds.push_back(bound);
            }
        }
        // The element type stands after the lengths and bounds, so it can only be read here. The
        // inner call reads the kind, the outer one its details.
        array.elementType = ReadTypeDetail(ReadBinaryType());
        ReadElements(array, ElementCount(array.lengths), depth);
        return AddNode(NrbfNode{std::move(array), id});
    }

    NrbfNodeId ReadSingleArray(RecordTypeEnum type, std::size_t depth) {
        // Using data() as a C string works because Name returns views of whole string literals.
        const int32_t id = ReadObjectId(NrbfFormat::Name(type).data());
        NrbfArray array;
        array.recordType = type;
        array.lengths = {Count("array length")};
        if (type == RecordTypeEnum::ArraySinglePrimitive) {
            array.elementType = NrbfTypeInfo::Primitive(ReadPrimitiveType("array element type"));
        } else if (type == RecordTypeEnum::ArraySingleString) {
            array.elementType = NrbfTypeInfo::String();
        } else {
            // ArraySingleObject states no element type, so its elements may be of any kind.
            array.elementType = NrbfTypeInfo::Object();
        }
        ReadElements(array, ElementCount(array.lengths), depth);
        return AddNode(NrbfNode{std::move(array), id});
    }

    // Reads count elements into the array. Primitives stand one after the other as bare values,
    // and all other elements are records, of which one null run may cover several elements.
    void ReadElements(NrbfArray& array, std::size_t count, std::size_t depth) {
        if (array.elementType.binaryType == BinaryTypeEnum::Primitive) {
            // Every primitive takes at least one byte.
            const std::size_t size = std::max<std::size_t>(1, NrbfFormat::FixedSize(array.elementType.primitiveType));
            // Checks the size before space is reserved: 1000 Int32 values need 4000 bytes. Only
            // primitives allow this test, since a null run covers many elements with few bytes.
            if (count > Remaining() / size) Fail("array of " + std::to_string(count) + " elements is longer than the rest of the stream");
        }
        SpendElements(count, "array");
        array.elements.reserve(count);
        const Slot slot{&array.elementType, true};
        while (array.elements.size() < count) {
            std::size_t nulls = 0;
            NrbfValue value = ReadValue(slot, depth, &nulls);
            // A count of 0 means a real value. Nulls, a single one included, go through the resize
            // below as default-constructed values, and the returned Null is dropped.
            if (nulls == 0) {
                array.elements.push_back(std::move(value));
                continue;
            }
            // A run may fill the array exactly but not pass its end, which also ends the loop at
            // precisely count elements.
            if (nulls > count - array.elements.size()) Fail("null run of " + std::to_string(nulls) + " passes the end of the array");
            array.elements.resize(array.elements.size() + nulls);
        }
    }

    // One member value or array element. In an array, `nulls` receives the length of a null run
    // (0 when the value is something else).
    NrbfValue ReadValue(const Slot& slot, std::size_t depth, std::size_t* nulls) {
        const BinaryTypeEnum binaryType = slot.type->binaryType;
        // Typed primitives have no record type byte in front, so they must be handled before one
        // is read.
        if (binaryType == BinaryTypeEnum::Primitive) return ReadPrimitive(slot.type->primitiveType);
        std::size_t at = _pos;
        RecordTypeEnum type = ReadRecordType();
        // Library definitions may stand directly before a value, so any number of them is taken in
        // until the value's own record appears.
        while (type == RecordTypeEnum::BinaryLibrary) {
            ReadLibrary();
            at = _pos;
            type = ReadRecordType();
        }
        const auto refuse = [&]() {
            FailAt(at, std::string(NrbfFormat::Name(type)) + " record cannot stand for a value of type " +
                           std::string(NrbfFormat::Name(binaryType)));
        };
        switch (type) {
            case RecordTypeEnum::ObjectNull:
                if (nulls) *nulls = 1;
                return NrbfValue::Null();
            case RecordTypeEnum::ObjectNullMultiple256:
            case RecordTypeEnum::ObjectNullMultiple: {
                // Also guards the write through nulls below, which is a null pointer for class
                // members.
                if (!slot.inArray) refuse();
                const std::size_t count = type == RecordTypeEnum::ObjectNullMultiple256
                                              ? U8("null count")
                                              : static_cast<std::size_t>(Count("null count"));
                // A run of 0 would look like a real value to ReadElements, which would then store
                // a null that the stream does not contain.
                if (count == 0) FailAt(at, "null run of length 0");
                *nulls = count;
                return NrbfValue::Null();
            }
            case RecordTypeEnum::MemberReference: {
                const int32_t target = I32("MemberReference");
                if (target == 0) FailAt(at, "reference to object id 0");
                return NrbfValue::Reference(static_cast<NrbfNodeId>(target));  // the object id, resolved later
            }
            case RecordTypeEnum::MemberPrimitiveTyped:
                // A primitive with its type in front is only accepted where the declared type is
                // Object.
                if (binaryType != BinaryTypeEnum::Object) refuse();
                return ReadPrimitive(ReadPrimitiveType("primitive type"));
            case RecordTypeEnum::BinaryObjectString:
                if (binaryType != BinaryTypeEnum::Object && binaryType != BinaryTypeEnum::String) refuse();
                return InlineObject(type, depth);
            case RecordTypeEnum::MessageEnd:
                FailAt(at, "message ends inside an object");
            default:
                // Refuses only what is wrong at first sight. Whether a class or an array fits the
                // declared type is checked by Fits during Resolve.
                if (!IsObjectRecord(type) || binaryType == BinaryTypeEnum::String) refuse();
                return InlineObject(type, depth);
        }
    }

    NrbfValue InlineObject(RecordTypeEnum type, std::size_t depth) {
        const NrbfNodeId index = ReadObject(type, depth + 1);
        // Gives the object id and not the node index, so that inline objects and MemberReference
        // records look the same to Resolve, which translates both.
        return NrbfValue::Reference(static_cast<NrbfNodeId>(_graph.Node(index).objectId));
    }

    // ---- [SECTION] references

    // Whether a node fits where a value of `type` stands.
    static bool Fits(const NrbfNode& node, const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case BinaryTypeEnum::String: return node.AsString() != nullptr;
            case BinaryTypeEnum::SystemClass:
            case BinaryTypeEnum::Class: return node.AsString() == nullptr;
            case BinaryTypeEnum::ObjectArray:
            case BinaryTypeEnum::StringArray:
            case BinaryTypeEnum::PrimitiveArray: return node.AsArray() != nullptr;
            default: return true;
        }
    }

    // Replaces an object id by a node index in place. It must run exactly once per value, since a
    // second run would take the index for an object id.
    void ResolveValue(NrbfValue& value, const NrbfTypeInfo& type, const NrbfNode& owner) {
        if (!value.IsReference()) return;
        const auto objectId = static_cast<int32_t>(value.Target());
        const auto found = _objects.find(objectId);
        if (found == _objects.end()) {
            throw ReadError{"object " + std::to_string(owner.objectId) + " refers to object id " + std::to_string(objectId) +
                            ", which the stream does not define"};
        }
        if (!Fits(_graph.Node(found->second), type)) {
            throw ReadError{"object " + std::to_string(owner.objectId) + " refers to object " + std::to_string(objectId) +
                            ", which is no " + std::string(NrbfFormat::Name(type.binaryType))};
        }
        value = NrbfValue::Reference(found->second);
    }

    // Goes over all nodes, including those the root does not reach, so a dangling reference
    // anywhere in the stream is an error.
    void Resolve(int32_t rootId) {
        const auto root = _objects.find(rootId);
        if (root == _objects.end()) throw ReadError{"the root object " + std::to_string(rootId) + " is not in the stream"};
        _graph.SetRoot(root->second);
        for (NrbfNodeId index = 0; index < _graph.Size(); ++index) {
            NrbfNode& node = _graph.Node(index);
            if (auto* object = std::get_if<NrbfClass>(&node.content)) {
                for (std::size_t i = 0; i < object->values.size(); ++i) {
                    ResolveValue(object->values[i], object->layout->memberTypes[i], node);
                }
            } else if (auto* array = std::get_if<NrbfArray>(&node.content)) {
                // Primitive elements hold no references, so large number arrays are skipped as a
                // whole.
                if (array->elementType.binaryType == BinaryTypeEnum::Primitive) continue;
                for (NrbfValue& element : array->elements) ResolveValue(element, array->elementType, node);
            }
        }
    }

    std::span<const uint8_t> _bytes;
    const NrbfReadOptions& _options;
    std::size_t _pos = 0;
    std::size_t _elementBudget;
    NrbfGraph _graph;
    std::unordered_map<int32_t, NrbfNodeId> _objects;  // object id -> node
    // Filled when an object's record begins, while _objects gets its entry only when the object is
    // complete.
    std::unordered_set<int32_t> _definedIds;
    std::unordered_map<int32_t, std::string> _libraries;
    std::unordered_map<int32_t, std::shared_ptr<const NrbfClassLayout>> _layouts;  // object id of the class record
};

}  // namespace

// Turns parse errors and failed allocations into a failed result. Other exceptions, for example
// from the options.memberTypes callback, pass through to the caller.
SerialResult<NrbfGraph> NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options) {
    try {
        Parser parser(bytes, options);
        return SerialResult<NrbfGraph>::Success(parser.Run());
    } catch (const ReadError& error) {
        return SerialResult<NrbfGraph>::Failure(error.message);
    } catch (const std::bad_alloc&) {
        return SerialResult<NrbfGraph>::Failure("out of memory while reading the stream");
    }
}

}  // namespace platform
