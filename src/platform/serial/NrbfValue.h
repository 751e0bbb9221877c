#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/serial/NrbfFormat.h"

namespace platform {

/// Index of a node in an NrbfGraph.
using NrbfNodeId = std::uint32_t;

/// One member value or array element: null, a primitive, an inline string, or a reference to a
/// node of the graph. The reader gives strings as nodes (the stream gives them object ids); the
/// writer also takes inline strings, each written as a string object of its own.
class NrbfValue {
public:
    enum class KindEnum : uint8_t { Null, Primitive, String, Reference };
    using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;

    NrbfValue() = default;

    static NrbfValue Null() { return {}; }
    static NrbfValue Boolean(bool value) { return Make(PrimitiveTypeEnum::Boolean, value); }
    static NrbfValue Byte(uint8_t value) { return Make(PrimitiveTypeEnum::Byte, value); }
    static NrbfValue SByte(int8_t value) { return Make(PrimitiveTypeEnum::SByte, value); }
    /// A UTF-16 code unit; the stream stores it in UTF-8, so a lone surrogate cannot be written.
    static NrbfValue Char(char16_t value) { return Make(PrimitiveTypeEnum::Char, value); }
    static NrbfValue Int16(int16_t value) { return Make(PrimitiveTypeEnum::Int16, value); }
    static NrbfValue UInt16(uint16_t value) { return Make(PrimitiveTypeEnum::UInt16, value); }
    static NrbfValue Int32(int32_t value) { return Make(PrimitiveTypeEnum::Int32, value); }
    static NrbfValue UInt32(uint32_t value) { return Make(PrimitiveTypeEnum::UInt32, value); }
    static NrbfValue Int64(int64_t value) { return Make(PrimitiveTypeEnum::Int64, value); }
    static NrbfValue UInt64(uint64_t value) { return Make(PrimitiveTypeEnum::UInt64, value); }
    static NrbfValue Single(float value) { return Make(PrimitiveTypeEnum::Single, value); }
    static NrbfValue Double(double value) { return Make(PrimitiveTypeEnum::Double, value); }
    /// A decimal number in its invariant text form ("-12.50").
    static NrbfValue Decimal(std::string text) { return Make(PrimitiveTypeEnum::Decimal, std::move(text)); }
    /// Ticks of 100 ns.
    static NrbfValue TimeSpan(int64_t ticks) { return Make(PrimitiveTypeEnum::TimeSpan, ticks); }
    /// The stored 64 bits: ticks in the low 62, the kind in the top 2.
    static NrbfValue DateTime(uint64_t raw) { return Make(PrimitiveTypeEnum::DateTime, raw); }
    static NrbfValue String(std::string text) {
        NrbfValue value;
        value._kind = KindEnum::String;
        value._data = std::move(text);
        return value;
    }
    static NrbfValue Reference(NrbfNodeId node) {
        NrbfValue value;
        value._kind = KindEnum::Reference;
        value._data = NodeRef{node};
        return value;
    }

    KindEnum Kind() const { return _kind; }
    bool IsNull() const { return _kind == KindEnum::Null; }
    bool IsReference() const { return _kind == KindEnum::Reference; }
    /// None unless Kind() is Primitive.
    PrimitiveTypeEnum PrimitiveType() const { return _primitive; }
    bool Is(PrimitiveTypeEnum type) const { return _kind == KindEnum::Primitive && _primitive == type; }

    /// The stored C++ value when it has type T (bool, uint8_t, int8_t, char16_t, int16_t, uint16_t,
    /// int32_t, uint32_t, int64_t for Int64 and TimeSpan, uint64_t for UInt64 and DateTime, float,
    /// double, std::string for Decimal and inline strings); null otherwise.
    template <class T>
    const T* Get() const {
        return std::get_if<T>(&_data);
    }
    /// The referenced node; only allowed when IsReference().
    NrbfNodeId Target() const { return std::get<NodeRef>(_data).node; }

    bool operator==(const NrbfValue&) const = default;

private:
    // Distinct from uint32_t, which UInt32 values use.
    struct NodeRef {
        NrbfNodeId node = 0;
        bool operator==(const NodeRef&) const = default;
    };

    template <class T>
    static NrbfValue Make(PrimitiveTypeEnum type, T content) {
        NrbfValue value;
        value._kind = KindEnum::Primitive;
        value._primitive = type;
        value._data = std::move(content);
        return value;
    }

    KindEnum _kind = KindEnum::Null;
    PrimitiveTypeEnum _primitive = PrimitiveTypeEnum::None;
    std::variant<std::monostate, bool, uint8_t, int8_t, char16_t, int16_t, uint16_t, int32_t, uint32_t, int64_t,
                 uint64_t, float, double, std::string, NodeRef>
        _data;
};

}  // namespace platform
