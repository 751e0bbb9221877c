/*
 * Turns an object graph into a BinaryFormatter byte stream, or into an error message. Emitter
 * writes a header, then takes nodes from a first-in, first-out queue and writes one record for
 * each; writing a reference hands out the target's id and queues it the first time. Strings skip
 * the queue and are written where they are first referenced. One id counter serves objects, inline
 * strings and libraries, so the order of writing decides the ids. A library's record has to
 * precede the class or array record that names its id. Failed checks throw, and Write turns that
 * into a Failure.
 */
#include "platform/serial/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <map>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {
namespace {

// Raw copies values out of memory byte for byte, so the host's order has to be the stream's order.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

using BinaryTypeEnum = NrbfFormat::BinaryTypeEnum;
using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;
using RecordTypeEnum = NrbfFormat::RecordTypeEnum;
using BinaryArrayTypeEnum = NrbfFormat::BinaryArrayTypeEnum;

// Does not derive from std::exception, so Write needs a catch clause of its own for it.
struct WriteError {
    std::string message;
};

// Throwing lets the nested void writers give up at any depth without passing a status back; the
// bytes written so far are dropped with the Emitter.
[[noreturn]] void Fail(std::string message) { throw WriteError{std::move(message)}; }

// The state of one write. It holds a reference to the graph and keeps pointers to its layouts, so
// the graph must outlive it and stay unchanged meanwhile.
class Emitter {
public:
    explicit Emitter(const NrbfGraph& graph) : _graph(graph), _ids(graph.Size(), 0) {}

    // Good for one call: the output is moved out at the end, and ids and queue are not reset.
    std::vector<uint8_t> Run() {
        // Comes first because Reference and Node below index by the root.
        if (!_graph.Contains(_graph.Root())) Fail("the graph has no root node");
        // Only an estimate to save reallocations; the buffer still grows when strings or arrays
        // need more.
        _out.reserve(64 + _graph.Size() * 24);
        Record(RecordTypeEnum::SerializedStreamHeader);
        // Gives the root id 1, the first the counter yields, and queues it unless it is a string.
        I32(Reference(_graph.Root()));
        I32(NrbfFormat::kHeaderId);
        I32(NrbfFormat::kMajorVersion);
        I32(NrbfFormat::kMinorVersion);
        // Reference does not queue strings, and no member value leads to the root's first
        // reference, so a string root has to be written here.
        if (const NrbfString* root = _graph.Node(_graph.Root()).AsString()) WriteString(_graph.Root(), root->value);
        // Writing an object may append to the queue, so the loop ends once no newly reached node
        // is left. Nodes that cannot be reached from the root get no record.
        while (!_queue.empty()) {
            const NrbfNodeId node = _queue.front();
            _queue.pop_front();
            WriteObject(node);
        }
        Record(RecordTypeEnum::MessageEnd);
        return std::move(_out);
    }

private:
    // ---- [SECTION] bytes

    void Record(RecordTypeEnum type) { _out.push_back(static_cast<uint8_t>(type)); }
    template <class T>
    void Raw(T value) {
        // Works with an offset because resize may move the buffer.
        const auto at = _out.size();
        _out.resize(at + sizeof(T));
        std::memcpy(_out.data() + at, &value, sizeof(T));
    }
    void U8(uint8_t value) { _out.push_back(value); }
    void I32(int32_t value) { Raw(value); }
    void LengthPrefixedString(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(INT32_MAX)) Fail("string longer than 2^31 - 1 bytes");
        auto length = static_cast<uint32_t>(text.size());
        // Seven bits a byte, lowest first, with the top bit set while more follow. A length of 300
        // becomes AC 02: 300 has low bits 2C, plus 80 gives AC, and 300 >> 7 is 2. The size check
        // above keeps this to five bytes at most.
        while (length >= 0x80) {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        _out.insert(_out.end(), text.begin(), text.end());
    }

    void Char(char16_t unit) {
        // Half of a surrogate pair has no UTF-8 form of its own, so it is refused. What remains
        // fits in one to three bytes: U+20AC becomes E2 82 AC.
        if (unit >= 0xD800 && unit <= 0xDFFF) Fail("a Char value is a lone UTF-16 surrogate");
        if (unit < 0x80) {
            U8(static_cast<uint8_t>(unit));
        } else if (unit < 0x800) {
            U8(static_cast<uint8_t>(0xC0 | (unit >> 6)));
            U8(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        } else {
            U8(static_cast<uint8_t>(0xE0 | (unit >> 12)));
            U8(static_cast<uint8_t>(0x80 | ((unit >> 6) & 0x3F)));
            U8(static_cast<uint8_t>(0x80 | (unit & 0x3F)));
        }
    }

    // T must be exactly the C++ type stored for the value's primitive type, as the variant lookup
    // converts nothing.
    template <class T>
    const T& Content(const NrbfValue& value) {
        const T* content = value.Get<T>();
        if (!content) Fail("a " + std::string(NrbfFormat::Name(value.PrimitiveType())) + " value holds the wrong content");
        return *content;
    }

    // Writes only the content. Whether a type code goes in front is up to WriteValue, which knows
    // what the slot declares.
    void Primitive(const NrbfValue& value) {
        switch (value.PrimitiveType()) {
            case PrimitiveTypeEnum::Boolean: return U8(Content<bool>(value) ? 1 : 0);
            case PrimitiveTypeEnum::Byte: return Raw(Content<uint8_t>(value));
            case PrimitiveTypeEnum::SByte: return Raw(Content<int8_t>(value));
            case PrimitiveTypeEnum::Char: return Char(Content<char16_t>(value));
            case PrimitiveTypeEnum::Decimal: return LengthPrefixedString(Content<std::string>(value));
            case PrimitiveTypeEnum::Double: return Raw(Content<double>(value));
            case PrimitiveTypeEnum::Int16: return Raw(Content<int16_t>(value));
            case PrimitiveTypeEnum::Int32: return Raw(Content<int32_t>(value));
            case PrimitiveTypeEnum::Int64:
            case PrimitiveTypeEnum::TimeSpan: return Raw(Content<int64_t>(value));
            case PrimitiveTypeEnum::Single: return Raw(Content<float>(value));
            case PrimitiveTypeEnum::UInt16: return Raw(Content<uint16_t>(value));
            case PrimitiveTypeEnum::UInt32: return Raw(Content<uint32_t>(value));
            case PrimitiveTypeEnum::UInt64:
            case PrimitiveTypeEnum::DateTime: return Raw(Content<uint64_t>(value));
            default: Fail("a primitive value without a primitive type");
        }
    }

    // ---- [SECTION] ids

    // The id of a referenced node, scheduling it for writing when it is new. BinaryFormatter's
    // counter advances on every reference except a repeat of the one just before, whether the
    // object is new or not; ids follow it, so the same gaps appear.
    int32_t Reference(NrbfNodeId node) {
        // Example, with root A holding id 1 and then references to B, B, C, B, D: B gets 2, its
        // repeat leaves the counter alone, C gets 3, the third B uses up 4 but keeps id 2, and D
        // gets 5.
        if (_hasPrevious && _previous == node) return _ids[node];
        const int32_t counter = NextId();
        _previous = node;
        _hasPrevious = true;
        if (_ids[node] == 0) {
            _ids[node] = counter;
            // Runs once per node, since its id is no longer 0 afterwards, so no object is written
            // twice and cycles end. A string is left to the caller, which must write it at once.
            if (!_graph.Node(node).AsString()) _queue.push_back(node);
        }
        return _ids[node];
    }
    // An id for something that is no node (a library, an inline string).
    int32_t FreshId() {
        // Breaks the repeat rule: a reference to B, an inline string and B again advance the
        // counter for the second B too.
        _hasPrevious = false;
        return NextId();
    }
    int32_t NextId() {
        // Stops one short of the maximum so that the increment cannot overflow. Repeated
        // references use up numbers as well, so this can come before there are that many objects.
        if (_nextId == INT32_MAX) Fail("more objects than object ids");
        return _nextId++;
    }

    // Writes a whole record, so call it before starting the record that needs the id, never in the
    // middle of one. Empty and already known names do nothing.
    void EnsureLibrary(const std::string& name) {
        if (name.empty() || _libraries.count(name) != 0) return;
        const int32_t id = FreshId();
        _libraries.emplace(name, id);
        Record(RecordTypeEnum::BinaryLibrary);
        I32(id);
        LengthPrefixedString(name);
    }
    // The name must have gone through EnsureLibrary; otherwise at() throws std::out_of_range,
    // which Write does not catch.
    int32_t LibraryId(const std::string& name) { return _libraries.at(name); }

    // ---- [SECTION] records

    void WriteObject(NrbfNodeId index) {
        const NrbfNode& node = _graph.Node(index);
        if (const NrbfClass* object = node.AsClass()) {
            WriteClass(index, *object);
        } else if (const NrbfArray* array = node.AsArray()) {
            WriteArray(index, *array);
        } else {
            WriteString(index, node.AsString()->value);
        }
    }

    // The node must already have its id from Reference.
    void WriteString(NrbfNodeId index, const std::string& text) {
        Record(RecordTypeEnum::BinaryObjectString);
        I32(_ids[index]);
        LengthPrefixedString(text);
    }

    // Writes what follows a type's code: a primitive code, a class name, or a class name and
    // library id. The other types have no detail and add no bytes.
    void TypeDetail(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case BinaryTypeEnum::Primitive:
            case BinaryTypeEnum::PrimitiveArray:
                if (!NrbfFormat::IsValuePrimitive(static_cast<uint8_t>(type.primitiveType))) {
                    Fail("a primitive type info names no value primitive");
                }
                return U8(static_cast<uint8_t>(type.primitiveType));
            case BinaryTypeEnum::SystemClass: return LengthPrefixedString(type.className);
            case BinaryTypeEnum::Class:
                // EnsureLibrary skips empty names, so without this check the lookup below would
                // throw an exception of another type.
                if (type.libraryName.empty()) Fail("class type " + type.className + " names no library");
                LengthPrefixedString(type.className);
                return I32(LibraryId(type.libraryName));
            default: return;
        }
    }

    void WriteClass(NrbfNodeId index, const NrbfClass& object) {
        if (!object.layout) Fail("a class node has no layout");
        const NrbfClassLayout& layout = *object.layout;
        const bool typed = !layout.memberTypes.empty();
        // The loops below index names, types and values with one counter, so the sizes must agree.
        // An empty type list is allowed and means an untyped layout.
        if (object.values.size() != layout.memberNames.size() || (typed && layout.memberTypes.size() != layout.memberNames.size())) {
            Fail("class " + layout.name + ": members, types and values differ in number");
        }
        // Objects of one class usually share one layout; the names are compared once per layout.
        auto known = _layoutIds.find(&layout);
        // A layout at a new address may still describe a class already written. If it is equal,
        // its address is stored too, so its next object skips the comparison; if it differs, the
        // write fails, because later records name the class by one metadata id.
        if (known == _layoutIds.end()) {
            const auto found = _classes.find(std::make_pair(layout.libraryName, layout.name));
            if (found != _classes.end()) {
                if (*found->second.layout != layout) Fail("class " + layout.name + " appears with two different member lists");
                known = _layoutIds.emplace(&layout, found->second.metadataId).first;
            }
        }
        if (known != _layoutIds.end()) {
            // The short form: the object's own id, then the id of the first object of its class,
            // whose record holds the names and types.
            Record(RecordTypeEnum::ClassWithId);
            I32(_ids[index]);
            I32(known->second);
        } else {
            // The first object of a class defines it, and its object id doubles as the metadata
            // id.
            _classes.emplace(std::make_pair(layout.libraryName, layout.name), ClassEntry{_ids[index], &layout});
            _layoutIds.emplace(&layout, _ids[index]);
            // Each library needed must be out before the class record begins, both the class's own
            // and those of its member types.
            EnsureLibrary(layout.libraryName);
            for (const NrbfTypeInfo& type : layout.memberTypes) EnsureLibrary(type.libraryName);
            const bool system = layout.IsSystem();
            Record(typed ? (system ? RecordTypeEnum::SystemClassWithMembersAndTypes : RecordTypeEnum::ClassWithMembersAndTypes)
                         : (system ? RecordTypeEnum::SystemClassWithMembers : RecordTypeEnum::ClassWithMembers));
            I32(_ids[index]);
            LengthPrefixedString(layout.name);
            I32(static_cast<int32_t>(layout.memberNames.size()));
            for (const std::string& name : layout.memberNames) LengthPrefixedString(name);
            if (typed) {
                // The format wants all type codes together and then all details, hence two loops
                // over the same list.
                for (const NrbfTypeInfo& type : layout.memberTypes) U8(static_cast<uint8_t>(type.binaryType));
                for (const NrbfTypeInfo& type : layout.memberTypes) TypeDetail(type);
            }
            // Relies on IsSystem being true whenever the library name is empty, as no id exists
            // for such a name.
            if (!system) I32(LibraryId(layout.libraryName));
        }
        // Without member types each value is written as if declared Object, so a primitive carries
        // its type code.
        static const NrbfTypeInfo kUntyped = NrbfTypeInfo::Object();
        for (std::size_t i = 0; i < object.values.size(); ++i) {
            WriteValue(object.values[i], typed ? layout.memberTypes[i] : kUntyped, layout.memberNames[i]);
        }
    }

    // A class type accepts arrays as well, since a name such as "PlayerDynamicData[]" declares
    // one; only strings are ruled out. Class names and the element types of arrays are not
    // compared.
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

    // A value where `type` is declared; `where` names the place for error messages.
    void WriteValue(const NrbfValue& value, const NrbfTypeInfo& type, std::string_view where) {
        // A primitive slot holds bare bytes with no record code, so the type must match exactly:
        // an Int32 in an Int64 slot is refused, and so is null.
        if (type.binaryType == BinaryTypeEnum::Primitive) {
            if (!value.Is(type.primitiveType)) Fail(std::string(where) + ": expected a " + std::string(NrbfFormat::Name(type.primitiveType)));
            return Primitive(value);
        }
        switch (value.Kind()) {
            case NrbfValue::KindEnum::Null:
                return Record(RecordTypeEnum::ObjectNull);
            case NrbfValue::KindEnum::Primitive:
                if (type.binaryType != BinaryTypeEnum::Object) Fail(std::string(where) + ": a primitive where an object is declared");
                // An Object slot does not tell which primitive follows, so the type code goes in
                // front.
                Record(RecordTypeEnum::MemberPrimitiveTyped);
                U8(static_cast<uint8_t>(value.PrimitiveType()));
                return Primitive(value);
            case NrbfValue::KindEnum::String:
                if (type.binaryType != BinaryTypeEnum::Object && type.binaryType != BinaryTypeEnum::String) {
                    Fail(std::string(where) + ": a string where " + std::string(NrbfFormat::Name(type.binaryType)) + " is declared");
                }
                Record(RecordTypeEnum::BinaryObjectString);
                // Each inline string gets its own id; two with equal text become two objects.
                I32(FreshId());
                return LengthPrefixedString(*value.Get<std::string>());
            case NrbfValue::KindEnum::Reference: {
                const NrbfNodeId target = value.Target();
                if (!_graph.Contains(target)) Fail(std::string(where) + ": reference to node " + std::to_string(target) + ", which the graph does not hold");
                const NrbfNode& node = _graph.Node(target);
                if (!Fits(node, type)) Fail(std::string(where) + ": the referenced node is no " + std::string(NrbfFormat::Name(type.binaryType)));
                // Has to be read before Reference, which sets the id.
                const bool fresh = _ids[target] == 0;
                const int32_t id = Reference(target);
                // The first mention of a string holds its text in place; later ones, and any
                // mention of a class or array, are a MemberReference to the id, even if that
                // object's record comes later.
                if (fresh && node.AsString()) return WriteString(target, node.AsString()->value);
                Record(RecordTypeEnum::MemberReference);
                return I32(id);
            }
        }
    }

    void WriteArray(NrbfNodeId index, const NrbfArray& array) {
        const std::size_t rank = array.lengths.size();
        if (rank < 1 || rank > static_cast<std::size_t>(NrbfFormat::kMaxRank)) Fail("an array of rank " + std::to_string(rank));
        if (!array.lowerBounds.empty() && array.lowerBounds.size() != rank) Fail("an array with lower bounds for other dimensions");
        std::size_t total = 1;
        for (const int32_t length : array.lengths) {
            if (length < 0) Fail("an array with a negative length");
            // Lengths 2 and 3 need 6 elements; a single zero length needs an empty list.
            total *= static_cast<std::size_t>(length);
        }
        if (total != array.elements.size()) Fail("an array whose element count does not match its lengths");
        const bool plain = array.IsSingleDimension() && (array.arrayType == BinaryArrayTypeEnum::Single ||
                                                         array.arrayType == BinaryArrayTypeEnum::SingleOffset);
        const BinaryTypeEnum elementType = array.elementType.binaryType;
        // One-dimensional arrays of primitives, strings or objects have compact records with no
        // shape, rank or bounds; the rest use BinaryArray.
        if (plain && elementType == BinaryTypeEnum::Primitive) {
            Record(RecordTypeEnum::ArraySinglePrimitive);
            I32(_ids[index]);
            I32(array.lengths[0]);
            TypeDetail(array.elementType);
        } else if (plain && (elementType == BinaryTypeEnum::String || elementType == BinaryTypeEnum::Object)) {
            Record(elementType == BinaryTypeEnum::String ? RecordTypeEnum::ArraySingleString : RecordTypeEnum::ArraySingleObject);
            I32(_ids[index]);
            I32(array.lengths[0]);
        } else {
            EnsureLibrary(array.elementType.libraryName);
            BinaryArrayTypeEnum shape = plain ? BinaryArrayTypeEnum::Single : array.arrayType;
            const bool bounded = std::any_of(array.lowerBounds.begin(), array.lowerBounds.end(), [](int32_t b) { return b != 0; });
            // In the format each shape with lower bounds is numbered three above its plain one,
            // for example Jagged 1 and JaggedOffset 4. Bounds that are all zero do not force the
            // change.
            if (bounded && !NrbfFormat::HasLowerBounds(shape)) shape = static_cast<BinaryArrayTypeEnum>(static_cast<int>(shape) + 3);
            if ((shape == BinaryArrayTypeEnum::Single || shape == BinaryArrayTypeEnum::SingleOffset ||
                 shape == BinaryArrayTypeEnum::Jagged || shape == BinaryArrayTypeEnum::JaggedOffset) && rank != 1) {
                Fail("a single or jagged array of rank " + std::to_string(rank));
            }
            Record(RecordTypeEnum::BinaryArray);
            I32(_ids[index]);
            U8(static_cast<uint8_t>(shape));
            I32(static_cast<int32_t>(rank));
            for (const int32_t length : array.lengths) I32(length);
            if (NrbfFormat::HasLowerBounds(shape)) {
                // A shape with bounds must state one per dimension, so zeros stand in when the
                // array gives none.
                for (std::size_t i = 0; i < rank; ++i) I32(array.lowerBounds.empty() ? 0 : array.lowerBounds[i]);
            }
            U8(static_cast<uint8_t>(elementType));
            TypeDetail(array.elementType);
        }
        WriteElements(array);
    }

    void WriteElements(const NrbfArray& array) {
        constexpr std::string_view where = "array element";
        // Elements of a primitive array are bare values, so null records cannot occur among them.
        if (array.elementType.binaryType == BinaryTypeEnum::Primitive) {
            for (const NrbfValue& element : array.elements) WriteValue(element, array.elementType, where);
            return;
        }
        std::size_t i = 0;
        while (i < array.elements.size()) {
            if (!array.elements[i].IsNull()) {
                WriteValue(array.elements[i++], array.elementType, where);
                continue;
            }
            std::size_t run = 0;
            while (i < array.elements.size() && array.elements[i].IsNull()) ++run, ++i;
            // A run of nulls takes the smallest record that holds its count: one byte for a single
            // null, two for 2 to 255, five from 256 on. Class members do not pass here and write
            // one ObjectNull each.
            if (run == 1) {
                Record(RecordTypeEnum::ObjectNull);
            } else if (run < 256) {
                Record(RecordTypeEnum::ObjectNullMultiple256);
                U8(static_cast<uint8_t>(run));
            } else {
                Record(RecordTypeEnum::ObjectNullMultiple);
                I32(static_cast<int32_t>(run));
            }
        }
    }

    struct ClassEntry {
        int32_t metadataId;
        const NrbfClassLayout* layout;
    };

    const NrbfGraph& _graph;
    std::vector<int32_t> _ids;  // per node; 0 until it has one
    int32_t _nextId = 1;
    NrbfNodeId _previous = 0;
    // Needed beside _previous because 0 is also a node index.
    bool _hasPrevious = false;
    // Nodes that have an id but whose record is still to be written.
    std::deque<NrbfNodeId> _queue;
    std::unordered_map<std::string, int32_t> _libraries;
    // Keyed by library and class name, so equal names in two libraries stay separate classes.
    std::map<std::pair<std::string, std::string>, ClassEntry> _classes;
    std::unordered_map<const NrbfClassLayout*, int32_t> _layoutIds;  // layout -> metadata id
    std::vector<uint8_t> _out;
};

}  // namespace

// The caller gets either the whole stream or a message, never part of the bytes.
SerialResult<std::vector<uint8_t>> NrbfWriter::Write(const NrbfGraph& graph) {
    try {
        Emitter emitter(graph);
        return SerialResult<std::vector<uint8_t>>::Success(emitter.Run());
    } catch (const WriteError& error) {
        return SerialResult<std::vector<uint8_t>>::Failure(error.message);
    } catch (const std::bad_alloc&) {
        return SerialResult<std::vector<uint8_t>>::Failure("out of memory while writing the stream");
    }
}

}  // namespace platform
