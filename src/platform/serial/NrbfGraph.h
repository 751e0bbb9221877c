#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/serial/NrbfFormat.h"
#include "platform/serial/NrbfTypeInfo.h"
#include "platform/serial/NrbfValue.h"

namespace platform {

/// What a class record states about its class: names and member types. Objects of one class
/// share one layout.
struct NrbfClassLayout {
    /// Full type name, for example "PlayerDynamicData" or "System.Collections.Generic.List`1[...]".
    std::string name;
    /// Full library name ("Quillibar, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    /// empty for a system class (one of the runtime's own library).
    std::string libraryName;
    std::vector<std::string> memberNames;
    /// One per member name. When writing, may be left empty: the class is then written without
    /// member types and every value as a record of its own.
    std::vector<NrbfTypeInfo> memberTypes;

    bool IsSystem() const { return libraryName.empty(); }
    /// Index of the member with that name, or -1.
    int IndexOf(std::string_view memberName) const;
    bool operator==(const NrbfClassLayout&) const = default;
};

/// An object of a class: its layout and one value per member, in the layout's order.
struct NrbfClass {
    std::shared_ptr<const NrbfClassLayout> layout;
    std::vector<NrbfValue> values;

    /// The value of the member with that name, or null when the class has no such member.
    const NrbfValue* Member(std::string_view memberName) const;
};

/// An array: its shape, element type and elements (row-major for rectangular arrays).
struct NrbfArray {
    NrbfFormat::BinaryArrayTypeEnum arrayType = NrbfFormat::BinaryArrayTypeEnum::Single;
    /// One length per dimension.
    std::vector<int32_t> lengths{0};
    /// One per dimension, or empty for all zero.
    std::vector<int32_t> lowerBounds;
    NrbfTypeInfo elementType;
    std::vector<NrbfValue> elements;
    /// The record form the reader found it in (BinaryArray, ArraySinglePrimitive, ArraySingleObject
    /// or ArraySingleString). The writer ignores it and picks the form from the element type, as
    /// BinaryFormatter does.
    NrbfFormat::RecordTypeEnum recordType = NrbfFormat::RecordTypeEnum::BinaryArray;

    bool IsSingleDimension() const;
};

struct NrbfString {
    std::string value;
};

/// One object of the graph: a class instance, an array or a string.
struct NrbfNode {
    std::variant<NrbfClass, NrbfArray, NrbfString> content;
    /// The object id the stream gave it (0 for a node built in memory); for error messages.
    int32_t objectId = 0;

    const NrbfClass* AsClass() const { return std::get_if<NrbfClass>(&content); }
    const NrbfArray* AsArray() const { return std::get_if<NrbfArray>(&content); }
    const NrbfString* AsString() const { return std::get_if<NrbfString>(&content); }
};

/// A graph of objects as one stream holds it. Nodes refer to each other by index, so the graph
/// may share objects and contain cycles; it owns all of its nodes.
class NrbfGraph {
public:
    NrbfNodeId Add(NrbfNode node);
    NrbfNodeId AddClass(std::shared_ptr<const NrbfClassLayout> layout, std::vector<NrbfValue> values);
    NrbfNodeId AddArray(NrbfArray array);
    NrbfNodeId AddString(std::string value);

    bool Contains(NrbfNodeId id) const { return id < _nodes.size(); }
    /// Only allowed for ids the graph contains.
    const NrbfNode& Node(NrbfNodeId id) const { return _nodes[id]; }
    NrbfNode& Node(NrbfNodeId id) { return _nodes[id]; }
    std::size_t Size() const { return _nodes.size(); }
    void Reserve(std::size_t count) { _nodes.reserve(count); }

    NrbfNodeId Root() const { return _root; }
    void SetRoot(NrbfNodeId root) { _root = root; }

private:
    std::vector<NrbfNode> _nodes;
    NrbfNodeId _root = 0;
};

}  // namespace platform
