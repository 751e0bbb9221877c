/*
 * Checks the writer alone: the bytes it chooses for runs of null array entries, and the message it
 * gives for graphs that cannot be written. The graphs are built by hand and passed to Write, which
 * returns either the bytes or an error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/serial/NrbfWriter.h"

namespace platform {
namespace {

using PrimitiveTypeEnum = NrbfFormat::PrimitiveTypeEnum;

// An object array of `nulls` empty entries then one string: the bytes between the array header
// and the string record are the null run.
std::vector<uint8_t> NullRunBytes(std::size_t nulls) {
    NrbfGraph graph;
    NrbfArray array;
    array.elementType = NrbfTypeInfo::Object();
    array.elements.resize(nulls);
    array.elements.push_back(NrbfValue::String("x"));
    array.lengths = {static_cast<int32_t>(array.elements.size())};
    graph.SetRoot(graph.AddArray(std::move(array)));
    const auto bytes = NrbfWriter::Write(graph);
    EXPECT_TRUE(bytes) << bytes.Error();
    const std::size_t start = 17 + 9;  // header, ArraySingleObject record
    // The string record is 1 type byte, 4 id bytes, 1 length byte and the letter. With 2 nulls the
    // stream has 17 + 9 + 2 + 7 + 1 = 36 bytes, so the slice runs from 26 to 28 and holds the pair
    // 13, 2.
    const std::size_t end = bytes.Value().size() - 7 - 1;  // string record of "x", message end
    return {bytes.Value().begin() + static_cast<std::ptrdiff_t>(start), bytes.Value().begin() + static_cast<std::ptrdiff_t>(end)};
}

TEST(NrbfWriterTest, PacksNullRunsAsBinaryFormatterDoes) {
    // A single null is a record without a count, up to 255 fit a one-byte count, and longer runs
    // take four bytes, lowest first: 1000 is 0x3E8, written E8 03 00 00.
    const std::pair<std::size_t, std::vector<uint8_t>> cases[] = {
        {0, {}},
        {1, {10}},
        {2, {13, 2}},
        {255, {13, 255}},
        {256, {14, 0, 1, 0, 0}},
        {1000, {14, 0xE8, 3, 0, 0}},
    };
    for (const auto& [nulls, expected] : cases) EXPECT_EQ(NullRunBytes(nulls), expected) << nulls << " nulls";
}

TEST(NrbfWriterTest, RefusesGraphsItCannotWrite) {
    const auto layout = std::make_shared<NrbfClassLayout>(
        NrbfClassLayout{"C", "Lib", {"m"}, {NrbfTypeInfo::Primitive(PrimitiveTypeEnum::Int32)}});
    struct Case {
        const char* name;
        std::function<void(NrbfGraph&)> build;
        const char* error;
    };
    const Case cases[] = {
        {"no root", [](NrbfGraph&) {}, "no root"},
        {"reference outside the graph", [&](NrbfGraph& g) {
             NrbfArray array;
             array.lengths = {1};
             // The graph holds just this array, so no node has id 42.
             array.elements = {NrbfValue::Reference(42)};
             g.SetRoot(g.AddArray(array));
         }, "does not hold"},
        {"value of another type", [&](NrbfGraph& g) { g.SetRoot(g.AddClass(layout, {NrbfValue::Single(1)})); }, "expected a Int32"},
        {"lengths and elements disagree", [&](NrbfGraph& g) {
             NrbfArray array;
             array.lengths = {3};
             array.elements = {NrbfValue::Null()};
             g.SetRoot(g.AddArray(array));
         }, "does not match its lengths"},
        {"one class name, two member lists", [&](NrbfGraph& g) {
             auto other = std::make_shared<NrbfClassLayout>(*layout);
             other->memberNames = {"n"};
             NrbfArray array;
             array.lengths = {2};
             // The array is added first, so ids 1 and 2 must be those the two AddClass calls below
             // hand out; both classes are called C in Lib but differ in their member name.
             array.elements = {NrbfValue::Reference(1), NrbfValue::Reference(2)};
             g.SetRoot(g.AddArray(array));
             g.AddClass(layout, {NrbfValue::Int32(1)});
             g.AddClass(other, {NrbfValue::Int32(2)});
         }, "two different member lists"},
        {"string where an array is declared", [&](NrbfGraph& g) {
             auto typed = std::make_shared<NrbfClassLayout>(NrbfClassLayout{"D", "Lib", {"a"}, {NrbfTypeInfo::ObjectArray()}});
             g.SetRoot(g.AddClass(typed, {NrbfValue::String("no")}));
         }, "a string where ObjectArray is declared"},
    };
    for (const Case& c : cases) {
        // A fresh graph per case, so ids start over.
        NrbfGraph graph;
        c.build(graph);
        const auto bytes = NrbfWriter::Write(graph);
        ASSERT_FALSE(bytes) << c.name;
        EXPECT_NE(bytes.Error().find(c.error), std::string::npos) << c.name << ": " << bytes.Error();
    }
}

}  // namespace
}  // namespace platform
