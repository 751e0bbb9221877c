/*
 * Tests the conversion between game progress and its binary stream. Output is compared byte for
 * byte with fixture files, loaded fixtures are compared through their text dump, and a round trip
 * must keep records that are shared between arrays. The second half goes after refusals: cut
 * streams, well-formed streams whose object graph is no progress tree, and damaged bytes. For the
 * graph cases a small tree is turned into a graph, changed, written out and loaded again, so they
 * reach the tree checks rather than failing in the stream reader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "game/data/ProgressSerializer.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"
#include "unit/data/ProgressTestSupport.h"

namespace game {
namespace {

using platform::NrbfArray;
using platform::NrbfClass;
using platform::NrbfClassLayout;
using platform::NrbfGraph;
using platform::NrbfNodeId;
using platform::NrbfValue;
using progress_test::Dump;
using progress_test::FixturePath;
using progress_test::ReadBytes;
using progress_test::Scenario;

// Each name stands for a .dat file and a .txt file with its expected dump. The writer test uses
// just the first three; the last two are covered only as input for loading and truncation.
const char* const kFixtures[] = {"fresh", "fresh_current_player", "tree", "tree_object_arrays", "tree_types_when_needed"};

// Uses EXPECT because ASSERT cannot return from a function with a result. On failure the test goes
// on with an empty graph, after the reader's message has been recorded.
NrbfGraph ReadGraph(const std::vector<uint8_t>& bytes) {
    auto graph = platform::NrbfReader::Read(bytes);
    EXPECT_TRUE(graph) << graph.Error();
    return graph ? std::move(graph).Value() : NrbfGraph{};
}

TEST(ProgressSerializerTest, FreshTreeStoresPlayersAsNullThenATwoEntryArray) {
    GameDynamicData data;
    {
        const NrbfGraph graph = ReadGraph(ProgressSerializer::Serialize(data));
        const NrbfClass* root = graph.Node(graph.Root()).AsClass();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->layout->name, "GameDynamicData");
        EXPECT_EQ(root->layout->libraryName, ProgressSerializer::kLibraryName);
        // Nothing has asked for a player yet, so the member is written as null rather than as an
        // empty array.
        EXPECT_TRUE(root->Member("_players")->IsNull());
    }
    // The call is made for its side effect: it creates the two-entry array with a record in slot 0
    // and nothing in slot 1, which the checks below find again in the stream.
    data.CurrentPlayerData();
    const NrbfGraph graph = ReadGraph(ProgressSerializer::Serialize(data));
    const NrbfValue* players = graph.Node(graph.Root()).AsClass()->Member("_players");
    ASSERT_TRUE(players->IsReference());
    const NrbfArray* array = graph.Node(players->Target()).AsArray();
    ASSERT_TRUE(array);
    ASSERT_EQ(array->elements.size(), 2u);
    EXPECT_TRUE(array->elements[0].IsReference());
    EXPECT_TRUE(array->elements[1].IsNull());
}

// The fixtures were written by the runtime's BinaryFormatter from the same scenarios.
TEST(ProgressSerializerTest, WritesTheBytesBinaryFormatterWrites) {
    // Full byte equality also pins down object order, ids and the way runs of nulls are written,
    // which a comparison after loading would miss.
    for (const char* name : {"fresh", "fresh_current_player", "tree"}) {
        EXPECT_EQ(ProgressSerializer::Serialize(Scenario(name)), ReadBytes(FixturePath(std::string(name) + ".dat"))) << name;
    }
}

TEST(ProgressSerializerTest, FixturesLoadWithEveryField) {
    for (const char* name : kFixtures) {
        const auto loaded = ProgressSerializer::Deserialize(ReadBytes(FixturePath(std::string(name) + ".dat")));
        ASSERT_TRUE(loaded) << name << ": " << loaded.Error();
        // The dump prints floats as bit patterns and numbers the records, so a changed zero sign
        // or a lost shared record makes the texts differ.
        EXPECT_EQ(Dump(loaded.Value()), progress_test::ReadText(FixturePath(std::string(name) + ".txt"))) << name;
    }
}

TEST(ProgressSerializerTest, RoundTripKeepsTheTreeAndItsSharing) {
    const GameDynamicData original = Scenario("tree");
    const auto loaded = ProgressSerializer::Deserialize(ProgressSerializer::Serialize(original));
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(Dump(loaded.Value()), Dump(original));

    // The walk is done on a modifiable copy, because CurrentPlayerData and WorldData may create
    // entries. Records that were shared must still be shared in it.
    GameDynamicData data = loaded.Value();
    WorldDynamicData& world = data.CurrentPlayerData().WorldData(0);
    // These compare addresses. The scenario stores one record at level 0 in both arrays and puts
    // level 2 into presented slot 4 as well, while level 1 has separate records that must stay
    // apart.
    EXPECT_EQ(world.LevelData(0), world.PresentedLevelData(0)) << "one record in both arrays";
    EXPECT_EQ(world.LevelData(2), world.PresentedLevelData(4));
    EXPECT_NE(world.LevelData(1), world.PresentedLevelData(1));

    // Written once: one LevelDynamicData object per distinct record.
    const NrbfGraph graph = ProgressSerializer::ToGraph(original);
    int levels = 0;
    for (NrbfNodeId node = 0; node < graph.Size(); ++node) {
        const NrbfClass* object = graph.Node(node).AsClass();
        levels += object && object->layout->name == "LevelDynamicData" ? 1 : 0;
    }
    // World 0 has five distinct records (levels 0, 1, 2 and 4, and presented 1), world 1 has two
    // (levels 3 and 300) and world 3 has one presented record. Ten slots are filled in all, so
    // writing shared records twice would give 10.
    EXPECT_EQ(levels, 8);
}

TEST(ProgressSerializerTest, TruncatedStreamsAreRefused) {
    for (const char* name : kFixtures) {
        const auto bytes = ReadBytes(FixturePath(std::string(name) + ".dat"));
        ASSERT_FALSE(bytes.empty()) << name;
        // Tries each length short of the full file, including 0. The whole file is left out
        // because it must load.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const auto loaded = ProgressSerializer::Deserialize(std::span(bytes.data(), length));
            // A fatal check, so one bad fixture reports its first accepted cut instead of a
            // failure for each length.
            ASSERT_FALSE(loaded) << name << " cut at " << length;
            ASSERT_FALSE(loaded.Error().empty());
        }
    }
}

// ---- graphs that are valid streams but not progress trees

// A small tree (one player, one world, one level) as a graph to change before writing.
GameDynamicData SmallTree() {
    GameDynamicData data;
    // Each accessor creates what it returns, so this one chain builds player 0, world 0 and a
    // default record for level 0.
    data.CurrentPlayerData().WorldData(0).LevelData(0);
    return data;
}

// Holds the graph of a small tree together with helpers to find and change its nodes. The lookups
// read the graph anew on each call, so after a member is redirected they follow the new target.
// Fetch node ids that are still needed before making such a change.
struct Tampered {
    NrbfGraph graph = ProgressSerializer::ToGraph(SmallTree());

    // std::get throws if the node holds another kind of content, so a test that picks the wrong
    // node stops instead of changing something unintended.
    NrbfClass& Object(NrbfNodeId node) { return std::get<NrbfClass>(graph.Node(node).content); }
    NrbfArray& Array(NrbfNodeId node) { return std::get<NrbfArray>(graph.Node(node).content); }
    NrbfClass& Root() { return Object(graph.Root()); }
    NrbfNodeId Players() { return Root().Member("_players")->Target(); }
    NrbfNodeId Player() { return Array(Players()).elements[0].Target(); }
    NrbfNodeId Worlds() { return Object(Player()).Member("_worlds")->Target(); }
    // Gives a node its own copy of its layout to change.
    NrbfClassLayout& Layout(NrbfNodeId node) {
        // A layout can be shared by several nodes, and editing it in place would change them too.
        // The returned reference stays valid as long as the node keeps this copy.
        auto copy = std::make_shared<NrbfClassLayout>(*Object(node).layout);
        Object(node).layout = copy;
        return *copy;
    }
    void SetMember(NrbfNodeId node, const char* name, NrbfValue value) {
        NrbfClass& object = Object(node);
        // The name must exist in the layout, since the index is used unchecked. Only the value
        // changes; when its type changes too, the layout's member type has to be changed
        // separately.
        object.values[static_cast<std::size_t>(object.layout->IndexOf(name))] = std::move(value);
    }

    // Passes the changed graph through the real writer and reader. A case therefore has to remain
    // writable, or it fails here before the loader sees it.
    platform::SerialResult<GameDynamicData> Load() {
        auto bytes = platform::NrbfWriter::Write(graph);
        EXPECT_TRUE(bytes) << bytes.Error();
        return ProgressSerializer::Deserialize(bytes.Value());
    }
};

TEST(ProgressSerializerTest, RefusesStreamsThatAreNoProgressTree) {
    struct Case {
        const char* name;
        std::function<void(Tampered&)> change;
        const char* error;  // part of the message
    };
    // Each case makes one change and names a part of the message it must cause, so a refusal for
    // an unrelated reason does not count as a pass.
    const Case cases[] = {
        {"root of another class", [](Tampered& t) { t.Layout(t.graph.Root()).name = "GameStaticData"; }, "is no GameDynamicData"},
        {"root is a string", [](Tampered& t) { t.graph.SetRoot(t.graph.AddString("GameDynamicData")); }, "is no GameDynamicData"},
        {"another library", [](Tampered& t) { t.Layout(t.graph.Root()).libraryName = "Other, Version=1.0.0.0"; }, "of library"},
        {"missing member", [](Tampered& t) {
             // Names, types and values are parallel lists, so the last entry has to go from all
             // three to keep the object writable.
             auto& layout = t.Layout(t.graph.Root());
             layout.memberNames.pop_back();
             layout.memberTypes.pop_back();
             t.Root().values.pop_back();
         }, "_currentPlayerNum is missing"},
        {"mistyped member", [](Tampered& t) {
             // Index 1 is _currentPlayerNum. Both the declared type and the value become Single,
             // which makes a consistent object that is wrong only for the progress tree.
             t.Layout(t.graph.Root()).memberTypes[1] = platform::NrbfTypeInfo::Primitive(platform::NrbfFormat::PrimitiveTypeEnum::Single);
             t.SetMember(t.graph.Root(), "_currentPlayerNum", NrbfValue::Single(0));
         }, "is not a Int32"},
        {"players array of worlds", [](Tampered& t) { t.SetMember(t.graph.Root(), "_players", NrbfValue::Reference(t.Worlds())); }, "is not an array of PlayerDynamicData"},
        {"players not an array", [](Tampered& t) { t.SetMember(t.graph.Root(), "_players", NrbfValue::Reference(t.Player())); }, "single-dimension array"},
        {"player shared by two entries", [](Tampered& t) { t.Array(t.Players()).elements[1] = NrbfValue::Reference(t.Player()); }, "more than one place"},
        {"cycle through the worlds array", [](Tampered& t) {
             // A world whose level array is the worlds array that holds it.
             const NrbfNodeId worldNode = t.Array(t.Worlds()).elements[0].Target();
             t.SetMember(worldNode, "_levelsData", NrbfValue::Reference(t.Worlds()));
         }, "cyclic reference"},
        {"two objective flags", [](Tampered& t) {
             // Follows the references down from the worlds array to the objective flags of the
             // only level.
             const NrbfNodeId world = t.Array(t.Worlds()).elements[0].Target();
             const NrbfNodeId level = t.Array(t.Object(world).Member("_levelsData")->Target()).elements[0].Target();
             auto& flags = t.Array(t.Object(level).Member("_objectives")->Target());
             // The length is stored beside the elements, so both drop from 3 to 2 together.
             flags.elements.pop_back();
             flags.lengths = {2};
         }, "holds 2 flags instead of 3"},
    };
    for (const Case& c : cases) {
        // A new graph for each case, so changes do not add up.
        Tampered tampered;
        c.change(tampered);
        const auto loaded = tampered.Load();
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << c.name << ": " << loaded.Error();
    }
}

TEST(ProgressSerializerTest, LibraryMatchesBySimpleNameSoNewerVersionsLoad) {
    Tampered tampered;
    for (NrbfNodeId node = 0; node < tampered.graph.Size(); ++node) {
        // All class nodes are renamed, since a single one left on the old name would make the
        // stream a mixture. The version differs but the simple name fits, so it loads, unlike the
        // library called Other in the cases above.
        if (tampered.graph.Node(node).AsClass()) tampered.Layout(node).libraryName = "Quillibar, Version=2.5.0.0, Culture=neutral, PublicKeyToken=null";
    }
    const auto loaded = tampered.Load();
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(Dump(loaded.Value()), Dump(SmallTree()));
}

TEST(ProgressSerializerTest, RefusesDamagedBytes) {
    const auto bytes = ReadBytes(FixturePath("fresh_current_player.dat"));
    // The players array: BinaryArray, id 3, single, rank 1, then its length.
    const std::vector<uint8_t> arrayHeader = {7, 3, 0, 0, 0, 0, 1, 0, 0, 0};
    // The header is located by its bytes instead of a fixed offset. If it is absent the test
    // stops, because the positions computed from it would be meaningless.
    const auto at = std::search(bytes.begin(), bytes.end(), arrayHeader.begin(), arrayHeader.end());
    ASSERT_NE(at, bytes.end());
    const auto lengthAt = static_cast<std::size_t>(at - bytes.begin()) + arrayHeader.size();

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> change;
    };
    // The length is four bytes with the lowest first, so setting the fourth to 0x7F turns 2 into
    // more than two billion, and adding 1 to the first gives 3. The reference offset is 4 length
    // bytes, 1 type byte, 18 for the name (a length byte and 17 letters), 4 for the library id and
    // 1 record byte, 28 in all.
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"huge array length", [&](std::vector<uint8_t>& b) { b[lengthAt + 3] = 0x7F; }},
        {"array length one more", [&](std::vector<uint8_t>& b) { b[lengthAt] += 1; }},
        // length, element type, class name "PlayerDynamicData", library id, then MemberReference and its id
        {"reference to an undefined object", [&](std::vector<uint8_t>& b) { b[lengthAt + 4 + 1 + 18 + 4 + 1] = 0x40; }},
        {"unknown record type", [&](std::vector<uint8_t>& b) { b[at - bytes.begin()] = 0x30; }},
        {"trailing garbage", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"no message end", [](std::vector<uint8_t>& b) { b.back() = 0x0A; }},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the offsets found in the intact bytes stay right.
        auto damaged = bytes;
        c.change(damaged);
        const auto loaded = ProgressSerializer::Deserialize(damaged);
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_FALSE(loaded.Error().empty()) << c.name;
    }
}

}  // namespace
}  // namespace game
