#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

/// The numbering of the MS-NRBF stream format (the .NET BinaryFormatter's binary stream): record
/// types, member types, primitive types and array shapes, with the values the stream carries.
class NrbfFormat {
public:
    enum class RecordTypeEnum : uint8_t {
        SerializedStreamHeader = 0,
        ClassWithId = 1,
        SystemClassWithMembers = 2,
        ClassWithMembers = 3,
        SystemClassWithMembersAndTypes = 4,
        ClassWithMembersAndTypes = 5,
        BinaryObjectString = 6,
        BinaryArray = 7,
        MemberPrimitiveTyped = 8,
        MemberReference = 9,
        ObjectNull = 10,
        MessageEnd = 11,
        BinaryLibrary = 12,
        ObjectNullMultiple256 = 13,
        ObjectNullMultiple = 14,
        ArraySinglePrimitive = 15,
        ArraySingleObject = 16,
        ArraySingleString = 17,
        MethodCall = 21,
        MethodReturn = 22,
    };

    /// How a member or an array element is typed.
    enum class BinaryTypeEnum : uint8_t {
        Primitive = 0,
        String = 1,
        Object = 2,
        SystemClass = 3,
        Class = 4,
        ObjectArray = 5,
        StringArray = 6,
        PrimitiveArray = 7,
    };

    enum class PrimitiveTypeEnum : uint8_t {
        None = 0,  // not a primitive (never in a stream)
        Boolean = 1,
        Byte = 2,
        Char = 3,
        Decimal = 5,
        Double = 6,
        Int16 = 7,
        Int32 = 8,
        Int64 = 9,
        SByte = 10,
        Single = 11,
        TimeSpan = 12,
        DateTime = 13,
        UInt16 = 14,
        UInt32 = 15,
        UInt64 = 16,
        Null = 17,
        String = 18,
    };

    enum class BinaryArrayTypeEnum : uint8_t {
        Single = 0,
        Jagged = 1,
        Rectangular = 2,
        SingleOffset = 3,
        JaggedOffset = 4,
        RectangularOffset = 5,
    };

    static constexpr int32_t kMajorVersion = 1;
    static constexpr int32_t kMinorVersion = 0;
    /// The header id BinaryFormatter writes.
    static constexpr int32_t kHeaderId = -1;
    /// The most array dimensions .NET allows.
    static constexpr int32_t kMaxRank = 32;

    static bool IsValidRecordType(uint8_t value);
    static bool IsValidBinaryType(uint8_t value) { return value <= 7; }
    /// Whether `value` names a primitive that can stand as a value (not None, not 4, not Null or
    /// String, which the stream carries as records of their own).
    static bool IsValuePrimitive(uint8_t value);
    static bool IsValidArrayType(uint8_t value) { return value <= 5; }
    /// Whether the array shape carries lower bounds.
    static bool HasLowerBounds(BinaryArrayTypeEnum type);

    /// Size in bytes of a fixed-size primitive; 0 for those of variable size (Char, Decimal, String).
    static std::size_t FixedSize(PrimitiveTypeEnum type);

    static std::string_view Name(RecordTypeEnum type);
    static std::string_view Name(PrimitiveTypeEnum type);
    static std::string_view Name(BinaryTypeEnum type);
};

}  // namespace platform
