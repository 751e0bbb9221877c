#pragma once

#include <string>
#include <utility>

#include "platform/serial/NrbfFormat.h"

namespace platform {

/// The declared type of a class member or of an array's elements, as the stream states it.
struct NrbfTypeInfo {
    NrbfFormat::BinaryTypeEnum binaryType = NrbfFormat::BinaryTypeEnum::Object;
    /// For Primitive and PrimitiveArray; None otherwise.
    NrbfFormat::PrimitiveTypeEnum primitiveType = NrbfFormat::PrimitiveTypeEnum::None;
    /// Full type name for SystemClass and Class (for example "PlayerDynamicData[]"); empty otherwise.
    std::string className;
    /// Full library name for Class; empty otherwise.
    std::string libraryName;

    static NrbfTypeInfo Primitive(NrbfFormat::PrimitiveTypeEnum type) {
        return {NrbfFormat::BinaryTypeEnum::Primitive, type, {}, {}};
    }
    static NrbfTypeInfo PrimitiveArray(NrbfFormat::PrimitiveTypeEnum type) {
        return {NrbfFormat::BinaryTypeEnum::PrimitiveArray, type, {}, {}};
    }
    static NrbfTypeInfo String() { return {NrbfFormat::BinaryTypeEnum::String, {}, {}, {}}; }
    static NrbfTypeInfo Object() { return {NrbfFormat::BinaryTypeEnum::Object, {}, {}, {}}; }
    static NrbfTypeInfo ObjectArray() { return {NrbfFormat::BinaryTypeEnum::ObjectArray, {}, {}, {}}; }
    static NrbfTypeInfo StringArray() { return {NrbfFormat::BinaryTypeEnum::StringArray, {}, {}, {}}; }
    static NrbfTypeInfo SystemClass(std::string name) {
        return {NrbfFormat::BinaryTypeEnum::SystemClass, {}, std::move(name), {}};
    }
    static NrbfTypeInfo Class(std::string name, std::string library) {
        return {NrbfFormat::BinaryTypeEnum::Class, {}, std::move(name), std::move(library)};
    }

    bool operator==(const NrbfTypeInfo&) const = default;
};

}  // namespace platform
