/*
 * Checks that the NRBF writer and reader undo each other. One test builds a graph in memory,
 * writes it, reads it back, compares the parts and writes it again; another reads recorded streams
 * from the test data folder and rewrites them, and in both the second writing must equal the first
 * bytes exactly. The last test covers classes recorded without member types, for which the reader
 * asks a callback in its options.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace platform {
namespace {

using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;
using T = NrbfTypeInfo;
constexpr const char* kLib = "Sample, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Names and types go into two parallel vectors, so index i of both describes one member, and the
// values of an object must follow the same order. The layout is shared, so several objects can
// hold the same one.
std::shared_ptr<NrbfClassLayout> Layout(std::string name, std::string library,
                                        std::vector<std::pair<std::string, NrbfTypeInfo>> members) {
    auto layout = std::make_shared<NrbfClassLayout>();
    layout->name = std::move(name);
    layout->libraryName = std::move(library);
    for (auto& [member, type] : members) {
        layout->memberNames.push_back(member);
        layout->memberTypes.push_back(type);
    }
    return layout;
}

// Builds a one-dimensional array whose single length is the element count. Callers that need
// another shape change the fields of the result, and must then keep lengths and elements in
// agreement.
NrbfArray Array(NrbfTypeInfo elementType, std::vector<NrbfValue> elements) {
    NrbfArray array;
    array.lengths = {static_cast<int32_t>(elements.size())};
    array.elementType = std::move(elementType);
    array.elements = std::move(elements);
    return array;
}

// A graph with every primitive, shared and inline strings, a system class, every array form,
// long null runs, repeated objects of one class and a cycle back to the root.
NrbfGraph SampleGraph() {
    NrbfGraph graph;
    const auto child = Layout("Child", kLib, {{"value", T::Primitive(PrimitiveTypeEnum::Int32)}});
    // The root goes in first without layout or values, because its members refer to nodes that do
    // not exist yet and to the root itself; it is filled in further down, once their ids are
    // known.
    const NrbfNodeId root = graph.AddClass(nullptr, {});
    const NrbfNodeId text = graph.AddString("h\xc3\xa9llo \xe2\x82\xac");
    const NrbfNodeId first = graph.AddClass(child, {NrbfValue::Int32(1)});
    const NrbfNodeId second = graph.AddClass(child, {NrbfValue::Int32(-2)});
    const NrbfNodeId version = graph.AddClass(Layout("System.Version", "", {{"_Major", T::Primitive(PrimitiveTypeEnum::Int32)}}), {NrbfValue::Int32(4)});

    std::vector<NrbfValue> objects{NrbfValue::Reference(first)};
    // Element 0 is the reference, so growing to 301 appends 300 null entries. That is more than
    // the 255 a one-byte count can hold, so the run needs the record with a four-byte count.
    objects.resize(301);
    objects.push_back(NrbfValue::Int64(-5));
    objects.push_back(NrbfValue::Reference(text));
    objects.push_back(NrbfValue::Null());
    const NrbfNodeId objectArray = graph.AddArray(Array(T::Object(), objects));
    const NrbfNodeId strings = graph.AddArray(Array(T::String(), {NrbfValue::Reference(text), {}, {}, NrbfValue::String("z")}));
    const NrbfNodeId doubles = graph.AddArray(Array(T::Primitive(PrimitiveTypeEnum::Double), {NrbfValue::Double(1.5), NrbfValue::Double(-2)}));
    // The first child appears twice, so reading must give one object with two references, not two
    // objects.
    const NrbfNodeId children = graph.AddArray(Array(T::Class("Child", kLib), {NrbfValue::Reference(first), NrbfValue::Reference(second), NrbfValue::Reference(first), {}}));

    NrbfArray grid = Array(T::Primitive(PrimitiveTypeEnum::Int16), {});
    grid.arrayType = NrbfFormat::BinaryArrayTypeEnum::Rectangular;
    // Replaces the length 0 that Array took from the empty list; 2 * 3 = 6 matches the elements
    // added by the loop.
    grid.lengths = {2, 3};
    for (int16_t i = 0; i < 6; ++i) grid.elements.push_back(NrbfValue::Int16(i));
    const NrbfNodeId gridNode = graph.AddArray(grid);
    NrbfArray offset = Array(T::String(), {NrbfValue::String("a"), {}});
    offset.lowerBounds = {5};
    const NrbfNodeId offsetNode = graph.AddArray(offset);
    NrbfArray jagged = Array(T::PrimitiveArray(PrimitiveTypeEnum::Double), {NrbfValue::Reference(doubles), {}});
    jagged.arrayType = NrbfFormat::BinaryArrayTypeEnum::Jagged;
    const NrbfNodeId jaggedNode = graph.AddArray(jagged);

    const auto P = [](PrimitiveTypeEnum type) { return T::Primitive(type); };
    // Taken after the last node was added, so the graph does not grow while this reference is in
    // use.
    auto& object = std::get<NrbfClass>(graph.Node(root).content);
    // The 16 primitives must stay in front, as the test compares members 0 to 15 by value. The
    // list and the values below it run in parallel, 30 entries in both.
    object.layout = Layout("Sample", kLib,
                           {{"b", P(PrimitiveTypeEnum::Boolean)}, {"u8", P(PrimitiveTypeEnum::Byte)}, {"c1", P(PrimitiveTypeEnum::Char)},
                            {"c3", P(PrimitiveTypeEnum::Char)}, {"dec", P(PrimitiveTypeEnum::Decimal)}, {"d", P(PrimitiveTypeEnum::Double)},
                            {"i16", P(PrimitiveTypeEnum::Int16)}, {"i32", P(PrimitiveTypeEnum::Int32)}, {"i64", P(PrimitiveTypeEnum::Int64)},
                            {"s8", P(PrimitiveTypeEnum::SByte)}, {"f", P(PrimitiveTypeEnum::Single)}, {"ts", P(PrimitiveTypeEnum::TimeSpan)},
                            {"dt", P(PrimitiveTypeEnum::DateTime)}, {"u16", P(PrimitiveTypeEnum::UInt16)}, {"u32", P(PrimitiveTypeEnum::UInt32)},
                            {"u64", P(PrimitiveTypeEnum::UInt64)}, {"text", T::String()}, {"again", T::String()}, {"inline", T::String()},
                            {"none", T::String()}, {"boxed", T::Object()}, {"self", T::Class("Sample", kLib)}, {"version", T::SystemClass("System.Version")},
                            {"objects", T::ObjectArray()}, {"strings", T::StringArray()}, {"doubles", T::PrimitiveArray(PrimitiveTypeEnum::Double)},
                            {"children", T::Class("Child[]", kLib)}, {"grid", T::Object()}, {"offset", T::Object()}, {"jagged", T::Object()}});
    // Several values sit beyond the range of a narrower or signed type: 4'000'000'000 exceeds the
    // largest Int32 and 18'000'000'000'000'000'000 the largest Int64. The two characters take two
    // and three bytes in UTF-8.
    object.values = {NrbfValue::Boolean(true), NrbfValue::Byte(200), NrbfValue::Char(u'\u00e9'), NrbfValue::Char(u'\u20ac'),
                     NrbfValue::Decimal("-12.50"), NrbfValue::Double(3.25), NrbfValue::Int16(-300), NrbfValue::Int32(-70000),
                     NrbfValue::Int64(-5'000'000'000), NrbfValue::SByte(-7), NrbfValue::Single(0.1f), NrbfValue::TimeSpan(36'000'000'000),
                     NrbfValue::DateTime(0x48D0'0000'0000'0001), NrbfValue::UInt16(65000), NrbfValue::UInt32(4'000'000'000u),
                     NrbfValue::UInt64(18'000'000'000'000'000'000u), NrbfValue::Reference(text), NrbfValue::Reference(text),
                     NrbfValue::String("inline"), NrbfValue::Null(), NrbfValue::Int32(9), NrbfValue::Reference(root),
                     NrbfValue::Reference(version), NrbfValue::Reference(objectArray), NrbfValue::Reference(strings),
                     NrbfValue::Reference(doubles), NrbfValue::Reference(children), NrbfValue::Reference(gridNode),
                     NrbfValue::Reference(offsetNode), NrbfValue::Reference(jaggedNode)};
    graph.SetRoot(root);
    return graph;
}

// Looks a member up by name. A missing one is reported as a test failure and answered with a
// static null, so the caller still gets a valid reference; ASSERT_TRUE cannot be used here because
// it returns without a value. The node must be a class.
const NrbfValue& Member(const NrbfGraph& graph, NrbfNodeId node, const char* name) {
    const NrbfValue* value = graph.Node(node).AsClass()->Member(name);
    EXPECT_TRUE(value) << name;
    static const NrbfValue kNull;
    return value ? *value : kNull;
}

TEST(NrbfRoundTripTest, EveryValueAndShapeSurvivesAndRewritesIdentically) {
    const NrbfGraph original = SampleGraph();
    const auto bytes = NrbfWriter::Write(original);
    ASSERT_TRUE(bytes) << bytes.Error();
    const auto read = NrbfReader::Read(bytes.Value());
    ASSERT_TRUE(read) << read.Error();
    const NrbfGraph& graph = read.Value();
    const NrbfNodeId root = graph.Root();

    // Primitives, compared with what was written.
    const NrbfClass& written = *original.Node(original.Root()).AsClass();
    // The members after these 16 are checked one by one, since a string stored inline comes back
    // as a reference and would not equal the value written.
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(Member(graph, root, written.layout->memberNames[i].c_str()), written.values[i]) << written.layout->memberNames[i];
    }
    // Strings: one shared object, inline ones as objects of their own.
    const NrbfValue& text = Member(graph, root, "text");
    ASSERT_TRUE(text.IsReference());
    EXPECT_EQ(graph.Node(text.Target()).AsString()->value, "h\xc3\xa9llo \xe2\x82\xac");
    EXPECT_EQ(Member(graph, root, "again"), text);
    EXPECT_EQ(graph.Node(Member(graph, root, "inline").Target()).AsString()->value, "inline");
    EXPECT_TRUE(Member(graph, root, "none").IsNull());
    EXPECT_TRUE(Member(graph, root, "boxed").Is(PrimitiveTypeEnum::Int32));
    EXPECT_EQ(Member(graph, root, "self").Target(), root) << "the cycle is kept";
    EXPECT_EQ(graph.Node(Member(graph, root, "version").Target()).AsClass()->layout->IsSystem(), true);

    const NrbfArray& objects = *graph.Node(Member(graph, root, "objects").Target()).AsArray();
    ASSERT_EQ(objects.elements.size(), 304u);
    EXPECT_EQ(objects.recordType, NrbfFormat::RecordTypeEnum::ArraySingleObject);
    EXPECT_TRUE(objects.elements[300].IsNull());
    EXPECT_EQ(objects.elements[301], NrbfValue::Int64(-5));
    EXPECT_EQ(objects.elements[302], text);

    const NrbfArray& children = *graph.Node(Member(graph, root, "children").Target()).AsArray();
    EXPECT_EQ(children.recordType, NrbfFormat::RecordTypeEnum::BinaryArray);
    EXPECT_EQ(children.elementType, T::Class("Child", kLib));
    EXPECT_EQ(children.elements[0], children.elements[2]);
    // Compares layout pointers, not contents: both objects must share one layout.
    EXPECT_EQ(graph.Node(children.elements[0].Target()).AsClass()->layout, graph.Node(children.elements[1].Target()).AsClass()->layout)
        << "the second Child is read through ClassWithId";

    const NrbfArray& grid = *graph.Node(Member(graph, root, "grid").Target()).AsArray();
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(grid.elements[5], NrbfValue::Int16(5));
    const NrbfArray& offset = *graph.Node(Member(graph, root, "offset").Target()).AsArray();
    EXPECT_EQ(offset.arrayType, NrbfFormat::BinaryArrayTypeEnum::SingleOffset);
    EXPECT_EQ(offset.lowerBounds, (std::vector<int32_t>{5}));
    const NrbfArray& jagged = *graph.Node(Member(graph, root, "jagged").Target()).AsArray();
    EXPECT_EQ(jagged.elements[0], Member(graph, root, "doubles"));

    // Equal bytes also cover what the checks above leave out, such as object ids and record order.
    const auto rewritten = NrbfWriter::Write(graph);
    ASSERT_TRUE(rewritten) << rewritten.Error();
    EXPECT_EQ(rewritten.Value(), bytes.Value());
}

// Returns the whole file as bytes. A file that cannot be opened yields an empty vector, which the
// rewriting test turns into a failure that names the file.
std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream file(std::string(QUILLIBAR_SOURCE_DIR) + "/tests/data/nrbf/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The fixtures come from the runtime's BinaryFormatter: reading and writing one back gives its bytes.
TEST(NrbfRoundTripTest, BinaryFormatterStreamsRewriteToTheSameBytes) {
    for (const char* name : {"fresh.dat", "fresh_current_player.dat", "tree.dat", "tree_object_arrays.dat"}) {
        const auto bytes = Fixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        const auto graph = NrbfReader::Read(bytes);
        ASSERT_TRUE(graph) << name << ": " << graph.Error();
        const auto rewritten = NrbfWriter::Write(graph.Value());
        ASSERT_TRUE(rewritten) << name << ": " << rewritten.Error();
        EXPECT_EQ(rewritten.Value(), bytes) << name;
    }
}

TEST(NrbfRoundTripTest, UntypedClassesNeedKnownMemberTypes) {
    const auto bytes = Fixture("tree_types_when_needed.dat");
    const auto refused = NrbfReader::Read(bytes);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.Error().find("states no member types"), std::string::npos) << refused.Error();

    NrbfReadOptions options;
    std::vector<std::string> asked;
    // Called with the layout of a class whose record has no member types. The answer lists one
    // type per member in order; nullopt leaves them unknown, and the read fails.
    options.memberTypes = [&](const NrbfClassLayout& layout) -> std::optional<std::vector<NrbfTypeInfo>> {
        asked.push_back(layout.name);
        if (layout.name != "GameDynamicData") return std::nullopt;
        return std::vector<NrbfTypeInfo>{T::Object(), T::Primitive(PrimitiveTypeEnum::Int32)};
    };
    const auto partly = NrbfReader::Read(bytes, options);
    ASSERT_FALSE(partly);
    // The types given for the first class let the reader go on to the second, where it got
    // nullopt; the list shows that both were asked once, in this order.
    EXPECT_EQ(asked, (std::vector<std::string>{"GameDynamicData", "PlayerDynamicData"}));
}

}  // namespace
}  // namespace platform
