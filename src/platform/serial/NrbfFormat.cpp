/*
 * Checks raw stream bytes before they are cast to the format's enumerations, and maps enumerators
 * to sizes and printable names. A caller tests a byte first, casts it, and can then ask for its
 * size, its name or whether lower bounds follow. The functions depend on their argument alone and
 * share no state. The range tests repeat the enumerators' numbers as literals, so a new enumerator
 * needs a change here as well.
 */
#include "platform/serial/NrbfFormat.h"

namespace platform {

// Values 18 to 20 have no enumerator, hence the two separate tests. Passing means only that the
// number is known: 21 and 22 pass, and NrbfReader refuses those records itself.
bool NrbfFormat::IsValidRecordType(uint8_t value) { return value <= 17 || value == 21 || value == 22; }

bool NrbfFormat::IsValuePrimitive(uint8_t value) {
    // 4 lies inside the range but has no enumerator. The upper bound 16 is UInt64, just below Null
    // and String.
    return value >= 1 && value <= 16 && value != 4;
}

// The reader uses the answer to decide whether one Int32 per dimension follows the lengths, so a
// wrong one would shift every later read of the stream.
bool NrbfFormat::HasLowerBounds(BinaryArrayTypeEnum type) {
    return type == BinaryArrayTypeEnum::SingleOffset || type == BinaryArrayTypeEnum::JaggedOffset ||
           type == BinaryArrayTypeEnum::RectangularOffset;
}

std::size_t NrbfFormat::FixedSize(PrimitiveTypeEnum type) {
    switch (type) {
        case PrimitiveTypeEnum::Boolean:
        case PrimitiveTypeEnum::Byte:
        case PrimitiveTypeEnum::SByte:
            return 1;
        case PrimitiveTypeEnum::Int16:
        case PrimitiveTypeEnum::UInt16:
            return 2;
        case PrimitiveTypeEnum::Int32:
        case PrimitiveTypeEnum::UInt32:
        case PrimitiveTypeEnum::Single:
            return 4;
        case PrimitiveTypeEnum::Int64:
        case PrimitiveTypeEnum::UInt64:
        case PrimitiveTypeEnum::Double:
        case PrimitiveTypeEnum::TimeSpan:
        case PrimitiveTypeEnum::DateTime:
            return 8;
        // None and Null end here too. Code that divides by the size has to allow for 0, as the
        // reader does by raising it to 1.
        default:
            return 0;
    }
}

// The names are string literals, so the views stay valid for the whole run and end in a
// terminator. NrbfReader passes data() of such a view on as a C string, which needs both.
std::string_view NrbfFormat::Name(RecordTypeEnum type) {
    switch (type) {
        case RecordTypeEnum::SerializedStreamHeader: return "SerializedStreamHeader";
        case RecordTypeEnum::ClassWithId: return "ClassWithId";
        case RecordTypeEnum::SystemClassWithMembers: return "SystemClassWithMembers";
        case RecordTypeEnum::ClassWithMembers: return "ClassWithMembers";
        case RecordTypeEnum::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
        case RecordTypeEnum::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
        case RecordTypeEnum::BinaryObjectString: return "BinaryObjectString";
        case RecordTypeEnum::BinaryArray: return "BinaryArray";
        case RecordTypeEnum::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
        case RecordTypeEnum::MemberReference: return "MemberReference";
        case RecordTypeEnum::ObjectNull: return "ObjectNull";
        case RecordTypeEnum::MessageEnd: return "MessageEnd";
        case RecordTypeEnum::BinaryLibrary: return "BinaryLibrary";
        case RecordTypeEnum::ObjectNullMultiple256: return "ObjectNullMultiple256";
        case RecordTypeEnum::ObjectNullMultiple: return "ObjectNullMultiple";
        case RecordTypeEnum::ArraySinglePrimitive: return "ArraySinglePrimitive";
        case RecordTypeEnum::ArraySingleObject: return "ArraySingleObject";
        case RecordTypeEnum::ArraySingleString: return "ArraySingleString";
        case RecordTypeEnum::MethodCall: return "MethodCall";
        case RecordTypeEnum::MethodReturn: return "MethodReturn";
    }
    // Reached for a number without an enumerator, which the uint8_t-based enum can hold. Keeping
    // this outside the switch, with no default case, lets a compiler warn about an enumerator that
    // has no name.
    return "unknown record";
}

std::string_view NrbfFormat::Name(PrimitiveTypeEnum type) {
    switch (type) {
        case PrimitiveTypeEnum::None: return "None";
        case PrimitiveTypeEnum::Boolean: return "Boolean";
        case PrimitiveTypeEnum::Byte: return "Byte";
        case PrimitiveTypeEnum::Char: return "Char";
        case PrimitiveTypeEnum::Decimal: return "Decimal";
        case PrimitiveTypeEnum::Double: return "Double";
        case PrimitiveTypeEnum::Int16: return "Int16";
        case PrimitiveTypeEnum::Int32: return "Int32";
        case PrimitiveTypeEnum::Int64: return "Int64";
        case PrimitiveTypeEnum::SByte: return "SByte";
        case PrimitiveTypeEnum::Single: return "Single";
        case PrimitiveTypeEnum::TimeSpan: return "TimeSpan";
        case PrimitiveTypeEnum::DateTime: return "DateTime";
        case PrimitiveTypeEnum::UInt16: return "UInt16";
        case PrimitiveTypeEnum::UInt32: return "UInt32";
        case PrimitiveTypeEnum::UInt64: return "UInt64";
        case PrimitiveTypeEnum::Null: return "Null";
        case PrimitiveTypeEnum::String: return "String";
    }
    return "unknown primitive";
}

std::string_view NrbfFormat::Name(BinaryTypeEnum type) {
    switch (type) {
        case BinaryTypeEnum::Primitive: return "Primitive";
        case BinaryTypeEnum::String: return "String";
        case BinaryTypeEnum::Object: return "Object";
        case BinaryTypeEnum::SystemClass: return "SystemClass";
        case BinaryTypeEnum::Class: return "Class";
        case BinaryTypeEnum::ObjectArray: return "ObjectArray";
        case BinaryTypeEnum::StringArray: return "StringArray";
        case BinaryTypeEnum::PrimitiveArray: return "PrimitiveArray";
    }
    return "unknown type";
}

}  // namespace platform
