/*
 * Converts the tree of progress records to an NRBF object graph and its bytes, and back. Writing
 * walks the records depth first through their VisitFields, and a FieldWriter turns the visited
 * fields into the values of a class node held by one GraphBuilder. Reading lets the same
 * VisitFields drive a FieldReader, which looks members up by name while a GraphDecoder tracks
 * which nodes have been read. Both sides keep a map of level records, so a level reached from two
 * arrays stays one object. A fault found while decoding is thrown as DecodeError and becomes a
 * failed result in FromGraph.
 */
#include "game/data/ProgressSerializer.h"

#include <array>
#include <cassert>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace game {
namespace {

using platform::NrbfArray;
using platform::NrbfClass;
using platform::NrbfClassLayout;
using platform::NrbfFormat;
using platform::NrbfGraph;
using platform::NrbfNode;
using platform::NrbfNodeId;
using platform::NrbfTypeInfo;
using platform::NrbfValue;
using BinaryTypeEnum = NrbfFormat::BinaryTypeEnum;
using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;

static_assert(sizeof(int) == 4, "the records' int fields are stored as Int32");

// No value means the array itself is absent, while a null pointer inside it is an empty entry; the
// two are stored differently and must stay distinct.
template <class Record>
using OwnedArray = std::optional<std::vector<std::unique_ptr<Record>>>;
template <class Record>
using SharedArray = std::optional<std::vector<std::shared_ptr<const Record>>>;
using Objectives = std::array<bool, LevelDynamicData::kNumberOfObjectives>;

std::string_view SimpleName(std::string_view library) {
    library = library.substr(0, library.find(','));
    while (!library.empty() && library.front() == ' ') library.remove_prefix(1);
    while (!library.empty() && library.back() == ' ') library.remove_suffix(1);
    return library;
}

const std::string_view kLibrarySimpleName = SimpleName(ProgressSerializer::kLibraryName);

// Type of a member that holds a record array: the class name with "[]" appended. The array node
// itself states its element type with the bare class name.
NrbfTypeInfo RecordArrayType(const char* className) {
    return NrbfTypeInfo::Class(std::string(className) + "[]", std::string(ProgressSerializer::kLibraryName));
}

// ---- [SECTION] writing

class GraphBuilder {
public:
    template <class Record>
    NrbfNodeId AddRecord(const Record& record);
    // Looks the level up by address, so a level standing in two arrays yields one node and two
    // references to it. The pointer must not be null, which AddRecordArray ensures by testing the
    // entry first. The records have to stay alive while the builder is in use, as the map keeps
    // plain addresses.
    NrbfNodeId AddLevel(const std::shared_ptr<const LevelDynamicData>& level) {
        const auto found = _levels.find(level.get());
        if (found != _levels.end()) return found->second;
        const NrbfNodeId node = AddRecord(*level);
        _levels.emplace(level.get(), node);
        return node;
    }

    NrbfGraph graph;

private:
    std::map<std::string_view, std::shared_ptr<const NrbfClassLayout>> _layouts;
    std::unordered_map<const LevelDynamicData*, NrbfNodeId> _levels;
};

// Collects one record's member values (and, for the first record of its class, its layout).
class FieldWriter {
public:
    // A null layout means the class has been described already, and then only values are
    // collected.
    FieldWriter(GraphBuilder& builder, NrbfClassLayout* layout) : _builder(builder), _layout(layout) {}

    void Field(const char* name, const int& value) { Add(name, NrbfTypeInfo::Primitive(PrimitiveTypeEnum::Int32), NrbfValue::Int32(value)); }
    void Field(const char* name, const bool& value) { Add(name, NrbfTypeInfo::Primitive(PrimitiveTypeEnum::Boolean), NrbfValue::Boolean(value)); }
    void Field(const char* name, const float& value) { Add(name, NrbfTypeInfo::Primitive(PrimitiveTypeEnum::Single), NrbfValue::Single(value)); }
    void Field(const char* name, const Objectives& flags) {
        NrbfArray array;
        array.lengths = {static_cast<int32_t>(flags.size())};
        array.elementType = NrbfTypeInfo::Primitive(PrimitiveTypeEnum::Boolean);
        for (const bool flag : flags) array.elements.push_back(NrbfValue::Boolean(flag));
        const NrbfNodeId node = _builder.graph.AddArray(std::move(array));
        Add(name, NrbfTypeInfo::PrimitiveArray(PrimitiveTypeEnum::Boolean), NrbfValue::Reference(node));
    }
    template <class Record>
    void Field(const char* name, const OwnedArray<Record>& entries) {
        AddRecordArray<Record>(name, entries, [&](const std::unique_ptr<Record>& entry) { return _builder.AddRecord(*entry); });
    }
    template <class Record>
    void Field(const char* name, const SharedArray<Record>& entries) {
        AddRecordArray<Record>(name, entries, [&](const std::shared_ptr<const Record>& entry) { return _builder.AddLevel(entry); });
    }

    std::vector<NrbfValue> values;

private:
    // Names, types and values are appended in the order of the VisitFields calls, so one index
    // means the same member in all three lists. Records of a class share one layout, so
    // VisitFields must visit the same fields in the same order for each of them.
    void Add(const char* name, NrbfTypeInfo type, NrbfValue value) {
        if (_layout) {
            _layout->memberNames.emplace_back(name);
            _layout->memberTypes.push_back(std::move(type));
        }
        values.push_back(std::move(value));
    }

    template <class Record, class Entries, class AddEntry>
    void AddRecordArray(const char* name, const Entries& entries, AddEntry addEntry) {
        // An absent array is a null member but still states its array type, so a layout taken from
        // this record also fits later ones whose array is present.
        if (!entries) return Add(name, RecordArrayType(Record::kClassName), NrbfValue::Null());
        NrbfArray array;
        array.lengths = {static_cast<int32_t>(entries->size())};
        array.elementType = NrbfTypeInfo::Class(Record::kClassName, std::string(ProgressSerializer::kLibraryName));
        array.elements.reserve(entries->size());
        // Entries are added before their array, so the array node follows the nodes of its
        // records. Level A, null, A becomes reference, null, reference, with both references
        // naming one node.
        for (const auto& entry : *entries) {
            array.elements.push_back(entry ? NrbfValue::Reference(addEntry(entry)) : NrbfValue::Null());
        }
        const NrbfNodeId node = _builder.graph.AddArray(std::move(array));
        Add(name, RecordArrayType(Record::kClassName), NrbfValue::Reference(node));
    }

    GraphBuilder& _builder;
    NrbfClassLayout* _layout;
};

template <class Record>
NrbfNodeId GraphBuilder::AddRecord(const Record& record) {
    // The node is added first, so it stands before the nodes of its members.
    const NrbfNodeId node = graph.AddClass(nullptr, {});
    auto& layout = _layouts[Record::kClassName];
    std::shared_ptr<NrbfClassLayout> fresh;
    if (!layout) {
        fresh = std::make_shared<NrbfClassLayout>();
        fresh->name = Record::kClassName;
        fresh->libraryName = std::string(ProgressSerializer::kLibraryName);
    }
    // The layout is passed only for the first record of a class; filling a shared one again would
    // append its member names twice.
    FieldWriter writer(*this, fresh.get());
    Record::VisitFields(record, writer);
    if (fresh) layout = std::move(fresh);
    // The node is fetched by its id only after the fields are visited, so no reference into the
    // graph is held while member records and arrays add nodes to it.
    auto& object = std::get<NrbfClass>(graph.Node(node).content);
    object.layout = layout;
    object.values = std::move(writer.values);
    return node;
}

// ---- [SECTION] reading

struct DecodeError {
    std::string message;
};

// Does not return, so code after a check can rely on it having passed. DecodeError has no base
// class, so a handler for std::exception would miss it; FromGraph catches it by name.
[[noreturn]] void Fail(std::string message) { throw DecodeError{std::move(message)}; }

class GraphDecoder {
public:
    explicit GraphDecoder(const NrbfGraph& graph) : _graph(graph), _states(graph.Size(), StateEnum::Unvisited) {}

    template <class Record>
    void Decode(NrbfNodeId node, Record& record);
    // A level found in the map returns before Decode, so Enter does not refuse the shared node and
    // both arrays get pointers to one object. The map is filled after decoding, so it holds only
    // fully read levels.
    std::shared_ptr<const LevelDynamicData> SharedLevel(NrbfNodeId node) {
        const auto found = _levels.find(node);
        if (found != _levels.end()) return found->second;
        auto level = std::make_shared<LevelDynamicData>();
        Decode(node, *level);
        _levels.emplace(node, level);
        return level;
    }

    const NrbfGraph& Graph() const { return _graph; }

    // Marks a node as being read; refuses cycles and nodes read before (only level records,
    // memoised in SharedLevel, may be reached twice).
    void Enter(NrbfNodeId node) {
        if (_states[node] == StateEnum::InProgress) Fail("cyclic reference to " + Describe(node));
        if (_states[node] == StateEnum::Done) Fail(Describe(node) + " is referenced from more than one place");
        _states[node] = StateEnum::InProgress;
    }
    void Leave(NrbfNodeId node) { _states[node] = StateEnum::Done; }

    std::string Describe(NrbfNodeId node) const { return "object " + std::to_string(_graph.Node(node).objectId); }

private:
    enum class StateEnum : uint8_t { Unvisited, InProgress, Done };

    const NrbfGraph& _graph;
    std::vector<StateEnum> _states;
    std::unordered_map<NrbfNodeId, std::shared_ptr<const LevelDynamicData>> _levels;
};

// Fills one record's fields from a class node.
class FieldReader {
public:
    FieldReader(GraphDecoder& decoder, const NrbfClass& object, const char* className)
        : _decoder(decoder), _object(object), _className(className) {}

    void Field(const char* name, int& value) { value = *Primitive<int32_t>(name, PrimitiveTypeEnum::Int32); }
    void Field(const char* name, bool& value) { value = *Primitive<bool>(name, PrimitiveTypeEnum::Boolean); }
    void Field(const char* name, float& value) { value = *Primitive<float>(name, PrimitiveTypeEnum::Single); }
    void Field(const char* name, Objectives& flags) {
        const NrbfValue& value = Member(name);
        if (!value.IsReference()) Fail(Where(name) + " is not an array of Boolean");
        const NrbfArray* array = _decoder.Graph().Node(value.Target()).AsArray();
        if (!array || !array->IsSingleDimension() || array->elementType.binaryType != BinaryTypeEnum::Primitive ||
            array->elementType.primitiveType != PrimitiveTypeEnum::Boolean) {
            Fail(Where(name) + " is not an array of Boolean");
        }
        // The count must match exactly: for a record with three objectives, a stored array of two
        // or four flags is refused, neither padded nor cut.
        if (array->elements.size() != flags.size()) {
            Fail(Where(name) + " holds " + std::to_string(array->elements.size()) + " flags instead of " + std::to_string(flags.size()));
        }
        for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = *array->elements[i].Get<bool>();
    }
    template <class Record>
    void Field(const char* name, OwnedArray<Record>& entries) {
        ReadRecordArray<Record>(name, entries, [&](NrbfNodeId node) {
            auto record = std::make_unique<Record>();
            _decoder.Decode(node, *record);
            return record;
        });
    }
    template <class Record>
    void Field(const char* name, SharedArray<Record>& entries) {
        static_assert(std::is_same_v<Record, LevelDynamicData>, "only level records are shared");
        ReadRecordArray<Record>(name, entries, [&](NrbfNodeId node) { return _decoder.SharedLevel(node); });
    }

private:
    std::string Where(const char* name) const { return std::string(_className) + "." + name; }

    // Lookup is by name, so the order of members in the stream does not matter and members that
    // are not asked for are left unread.
    const NrbfValue& Member(const char* name) const {
        const NrbfValue* value = _object.Member(name);
        if (!value) Fail(Where(name) + " is missing");
        return *value;
    }

    template <class T>
    const T* Primitive(const char* name, PrimitiveTypeEnum type) const {
        const NrbfValue& value = Member(name);
        if (!value.Is(type)) Fail(Where(name) + " is not a " + std::string(NrbfFormat::Name(type)));
        return value.Get<T>();
    }

    template <class Record, class Entries, class ReadEntry>
    void ReadRecordArray(const char* name, Entries& entries, ReadEntry readEntry) {
        const NrbfValue& value = Member(name);
        // A null member gives no array, while an array of length 0 goes on to emplace and gives an
        // empty vector.
        if (value.IsNull()) {
            entries.reset();
            return;
        }
        if (!value.IsReference()) Fail(Where(name) + " is not an array of " + Record::kClassName);
        const NrbfNodeId arrayNode = value.Target();
        // The array stays marked for the whole loop, so an entry that leads back to it is reported
        // as a cycle, and a second member referring to it is refused.
        _decoder.Enter(arrayNode);
        const NrbfArray* array = _decoder.Graph().Node(arrayNode).AsArray();
        if (!array || !array->IsSingleDimension()) Fail(Where(name) + " is not a single-dimension array");
        const NrbfTypeInfo& elementType = array->elementType;
        // Two declarations are accepted: an array of the record class under a library with our
        // simple name, or an array of plain objects. The declared type is not the last word, since
        // Decode checks the class of the entry nodes as well.
        const bool classElements = elementType.binaryType == BinaryTypeEnum::Class && elementType.className == Record::kClassName &&
                                   SimpleName(elementType.libraryName) == kLibrarySimpleName;
        if (!classElements && elementType.binaryType != BinaryTypeEnum::Object) {
            Fail(Where(name) + " is not an array of " + Record::kClassName);
        }
        entries.emplace();
        entries->reserve(array->elements.size());
        for (const NrbfValue& element : array->elements) {
            if (element.IsNull()) {
                // Adds a null pointer so that later entries keep their index: record, null, record
                // stays three long.
                entries->emplace_back();
            } else if (element.IsReference()) {
                entries->push_back(readEntry(element.Target()));
            } else {
                Fail(Where(name) + " holds a value that is no " + Record::kClassName);
            }
        }
        _decoder.Leave(arrayNode);
    }

    GraphDecoder& _decoder;
    const NrbfClass& _object;
    const char* _className;
};

template <class Record>
void GraphDecoder::Decode(NrbfNodeId node, Record& record) {
    // Enter comes first, so a reference back to this record from its own members ends with an
    // error instead of endless recursion.
    Enter(node);
    const NrbfClass* object = _graph.Node(node).AsClass();
    if (!object || object->layout->name != Record::kClassName) {
        Fail(Describe(node) + " is no " + Record::kClassName);
    }
    if (SimpleName(object->layout->libraryName) != kLibrarySimpleName) {
        Fail(Describe(node) + " is a " + Record::kClassName + " of library \"" + object->layout->libraryName + "\"");
    }
    FieldReader reader(*this, *object, Record::kClassName);
    Record::VisitFields(record, reader);
    Leave(node);
}

// Member types of our classes by name, from the same field lists, for streams that state none.
std::optional<std::vector<NrbfTypeInfo>> KnownMemberTypes(const std::map<std::string, NrbfClassLayout, std::less<>>& known,
                                                          const NrbfClassLayout& layout) {
    if (SimpleName(layout.libraryName) != kLibrarySimpleName) return std::nullopt;
    const auto found = known.find(layout.name);
    if (found == known.end()) return std::nullopt;
    std::vector<NrbfTypeInfo> types;
    // Types are returned in the order of the stream's members, one for each. A single unknown name
    // makes the whole answer none, because a list with a gap would pair later types with the wrong
    // members.
    for (const std::string& member : layout.memberNames) {
        const int index = found->second.IndexOf(member);
        if (index < 0) return std::nullopt;
        types.push_back(found->second.memberTypes[static_cast<std::size_t>(index)]);
    }
    return types;
}

template <class Record>
void AddKnownLayout(std::map<std::string, NrbfClassLayout, std::less<>>& known) {
    // Visits a default record just to collect names and types; the builder and the values are
    // thrown away. Empty arrays are enough, since the type a member states does not depend on its
    // content. Classes of nested records are not added, so each needs its own call.
    GraphBuilder builder;
    NrbfClassLayout layout;
    FieldWriter writer(builder, &layout);
    const Record empty;
    Record::VisitFields(empty, writer);
    known.emplace(Record::kClassName, std::move(layout));
}

}  // namespace

platform::NrbfGraph ProgressSerializer::ToGraph(const GameDynamicData& data) {
    GraphBuilder builder;
    builder.graph.SetRoot(builder.AddRecord(data));
    // The graph is a member of the local builder, so a plain return would copy it.
    return std::move(builder.graph);
}

std::vector<uint8_t> ProgressSerializer::Serialize(const GameDynamicData& data) {
    auto bytes = platform::NrbfWriter::Write(ToGraph(data));
    // With assertions compiled out, a failed write gives an empty vector.
    assert(bytes.IsOk() && "the progress graph is always writable");
    return bytes.IsOk() ? std::move(bytes).Value() : std::vector<uint8_t>{};
}

platform::SerialResult<GameDynamicData> ProgressSerializer::FromGraph(const platform::NrbfGraph& graph) {
    using Result = platform::SerialResult<GameDynamicData>;
    // Tested before decoding because the root id indexes the decoder's list of node states.
    if (!graph.Contains(graph.Root())) return Result::Failure("the stream has no root object");
    // Faults are thrown from deep inside nested records; here they become a failed result, and the
    // partly filled data is discarded.
    try {
        GraphDecoder decoder(graph);
        GameDynamicData data;
        decoder.Decode(graph.Root(), data);
        return Result::Success(std::move(data));
    } catch (const DecodeError& error) {
        return Result::Failure(error.message);
    } catch (const std::bad_alloc&) {
        return Result::Failure("out of memory while reading the progress records");
    }
}

platform::SerialResult<GameDynamicData> ProgressSerializer::Deserialize(std::span<const uint8_t> bytes) {
    std::map<std::string, NrbfClassLayout, std::less<>> known;
    AddKnownLayout<GameDynamicData>(known);
    AddKnownLayout<PlayerDynamicData>(known);
    AddKnownLayout<WorldDynamicData>(known);
    AddKnownLayout<LevelDynamicData>(known);
    platform::NrbfReadOptions options;
    // The callback refers to the local map, which outlives the Read call that uses it.
    options.memberTypes = [&known](const NrbfClassLayout& layout) { return KnownMemberTypes(known, layout); };
    auto graph = platform::NrbfReader::Read(bytes, options);
    if (!graph) return platform::SerialResult<GameDynamicData>::Failure(graph.Error());
    return FromGraph(graph.Value());
}

}  // namespace game
