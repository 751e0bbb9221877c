/*
 * Runs the save file tool in-process and checks its exit status, its output and the files it
 * leaves behind. Real progress files are dumped to JSON and written back, and the bytes must match
 * the original. Refused input has to leave an existing output file alone and explain itself on the
 * error stream. Each test gets a fresh folder from the fixture, and the tool's two streams are
 * captured as strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DataTestFolder.h"
#include "game/data/SaveFileTool.h"
#include "game/data/SerializationHelpers.h"
#include "platform/core/Application.h"
#include "unit/data/ProgressTestSupport.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The tests expect status 0 for success, 1 for a file or JSON that is refused and 2 for bad
// arguments.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

class QuillibarSaveTest : public ::testing::Test {
protected:
    // An emptied folder per test matters because some checks rely on a file not being there.
    void SetUp() override { _folder = testing::FreshTestFolder("save-tool"); }

    ToolRun RunTool(std::vector<std::string> arguments) {
        std::ostringstream out, err;
        const int status = SaveFileTool::Run(arguments, out, err);
        return {status, out.str(), err.str()};
    }
    std::string Path(const char* name) const { return (_folder / name).string(); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the tool opens the file.
    void WriteText(const char* name, const std::string& text) const { std::ofstream(_folder / name) << text; }

    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    fs::path _folder;
};

TEST_F(QuillibarSaveTest, DumpAndWriteRoundTripTheFile) {
    GameDynamicData data;
    PlayerDynamicData& player = data.CurrentPlayerData();
    player.SetLastPlayedLevel(0, 4);
    player.SetLateColorSwitchHintWasShown();
    WorldDynamicData& world = player.WorldData(0);
    // Levels 0 and 4 are set and 1 to 3 stay empty, so the dump has to show both records and
    // nulls. The fractions here have no exact float form, which makes them a test of the number
    // printing.
    world.SetLevelData(0, std::make_shared<const LevelDynamicData>(true, 1.0f, true, false, false, 12.3456f));
    world.SetLevelData(
        4, std::make_shared<const LevelDynamicData>(false, 0.7333333f, false, false, false, 0.0f));
    world.SetPresentedLevelData(
        0, std::make_shared<const LevelDynamicData>(false, 0.1f, false, false, false, 0.0f));
    world.MarkUnlockWasShown();
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(Path("original.dat"), data));

    const ToolRun dump = RunTool({"dump", Path("original.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const nlohmann::json json = nlohmann::json::parse(dump.out);
    EXPECT_EQ(json["currentPlayerNum"], 0);
    ASSERT_EQ(json["players"].size(), 2u);
    EXPECT_TRUE(json["players"][1].is_null());
    const nlohmann::json& dumpedPlayer = json["players"][0];
    EXPECT_EQ(dumpedPlayer["lastPlayedLevelNum"], 4);
    EXPECT_EQ(dumpedPlayer["lateColorSwitchHintWasShown"], true);
    const nlohmann::json& level = dumpedPlayer["worlds"][0]["levelsData"][0];
    EXPECT_EQ(level["objectives"], nlohmann::json::parse("[true, false, false]"));
    EXPECT_EQ(level["finished"], true);
    // The comma is part of the search: digits printed after 12.3456, as a conversion to double
    // would give, make it fail.
    EXPECT_NE(dump.out.find("12.3456,"), std::string::npos) << "floats print in their shortest form";
    EXPECT_TRUE(dumpedPlayer["worlds"][0]["levelsData"][1].is_null());
    EXPECT_EQ(dumpedPlayer["worlds"][0]["presentedLevelsData"].size(), 21u);

    WriteText("dumped.json", dump.out);
    const ToolRun write = RunTool({"write", Path("dumped.json"), Path("rewritten.dat")});
    ASSERT_EQ(write.status, 0) << write.err;
    // Comparing bytes rather than loaded values also shows that the floats came back from their
    // decimal text with the same bits.
    EXPECT_EQ(testing::FileBytes(Path("rewritten.dat")), testing::FileBytes(Path("original.dat")));
    EXPECT_EQ(RunTool({"check", Path("rewritten.dat")}).status, 0);
}

// Numbers JSON has no words for survive the round trip as text, to the same bytes.
TEST_F(QuillibarSaveTest, DumpAndWriteKeepNumbersThatAreNotFinite) {
    GameDynamicData data;
    WorldDynamicData& world = data.CurrentPlayerData().WorldData(0);
    // Infinity and NaN are each stored with both signs. The sign of a NaN is only a bit that
    // comparisons ignore, yet it has to survive for the files to match.
    const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
    world.SetLevelData(0, std::make_shared<const LevelDynamicData>(true, infinity, false, false, false, nan));
    world.SetLevelData(1, std::make_shared<const LevelDynamicData>(true, -infinity, false, false, false, -nan));
    ASSERT_TRUE(SerializationHelpers::SerializeObjectToFile(Path("odd.dat"), data));

    const ToolRun dump = RunTool({"dump", Path("odd.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const nlohmann::json json = nlohmann::json::parse(dump.out);
    const nlohmann::json& levels = json["players"][0]["worlds"][0]["levelsData"];
    EXPECT_EQ(levels[0]["time"], "NaN");
    EXPECT_EQ(levels[0]["progress"], "Infinity");
    EXPECT_EQ(levels[1]["time"], "-NaN");
    EXPECT_EQ(levels[1]["progress"], "-Infinity");
    WriteText("odd.json", dump.out);
    const ToolRun write = RunTool({"write", Path("odd.json"), Path("again.dat")});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(testing::FileBytes(Path("again.dat")), testing::FileBytes(Path("odd.dat")));

    // Swaps the first quoted NaN, five characters with its quotes, for a lower-case one. The
    // search cannot hit "-NaN", where the quote is followed by a minus. The spelling is matched
    // exactly, so the tool must refuse the file.
    WriteText("words.json", std::string(dump.out).replace(dump.out.find("\"NaN\""), 5, "\"nan\""));
    EXPECT_EQ(RunTool({"write", Path("words.json"), Path("none.dat")}).status, 1) << "only the three words";
}

TEST_F(QuillibarSaveTest, RefusedJsonWritesNothing) {
    // One valid level record, with helpers that wrap text into a world and a whole tree. The cases
    // below can then break a single spot and leave everything around it valid.
    const std::string level =
        R"({"objectives": [true, false, false], "progress": 1, "time": 3.5, "finished": true})";
    auto tree = [](const std::string& world) {
        return R"({"players": [{"worlds": [)" + world +
               R"(], "lastPlayedLevelNum": 0, "lastPlayedWorldNum": 0, "speedUpPickupsHintWasShown": false,
                 "lateColorSwitchHintWasShown": false, "firstGameStart": false}], "currentPlayerNum": 0})";
    };
    auto worldWith = [](const std::string& levels) {
        return R"({"levelsData": [)" + levels + R"(], "presentedLevelsData": null, "unlockWasShown": false})";
    };
    // The comma operator writes the file first and then yields its path, so the file exists when
    // the tool runs. This run also creates the out.dat that the refused ones must not touch.
    ASSERT_EQ(RunTool({"write", (WriteText("good.json", tree(worldWith(level))), Path("good.json")),
                       Path("out.dat")})
                  .status,
              0)
        << "the fixture itself must be accepted";
    const std::vector<uint8_t> before = testing::FileBytes(Path("out.dat"));

    // Each reason includes the path of the offending value where there is one, with indexes from
    // 0. The player number 1000 is different: it is well-formed JSON of the right shape, but the
    // resulting records would not load.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"players\": [", "not valid JSON"},
        {R"({"players": null})", "currentPlayerNum: missing"},
        {R"({"players": null, "currentPlayerNum": 0, "extra": 1})", "extra: unknown key"},
        {R"({"players": null, "currentPlayerNum": -1})", "currentPlayerNum: expected a whole number from 0"},
        {R"({"players": null, "currentPlayerNum": 1000})", "the game would not read these records"},
        {tree(worldWith(R"({"objectives": [true, false], "progress": 1, "time": 3.5, "finished": true})")),
         "players[0].worlds[0].levelsData[0].objectives: expected an array of 3 flags"},
        {tree(worldWith(R"({"objectives": [true, false, 1], "progress": 1, "time": 3.5, "finished": true})")),
         "levelsData[0].objectives[2]: expected true or false"},
        {tree(worldWith(
             level +
             R"(, {"objectives": [true, false, false], "progress": "1", "time": 3.5, "finished": true})")),
         "levelsData[1].progress: expected a number"},
        {tree(R"({"levelsData": 5, "presentedLevelsData": null, "unlockWasShown": false})"),
         "levelsData: expected an array or null"},
        {tree(worldWith(level + ", 7")), "levelsData[1]: expected an object or null"},
    };
    for (const auto& [text, reason] : cases) {
        WriteText("bad.json", text);
        const ToolRun run = RunTool({"write", Path("bad.json"), Path("out.dat")});
        EXPECT_EQ(run.status, 1) << text;
        EXPECT_NE(run.err.find(reason), std::string::npos) << text << " gave " << run.err;
        EXPECT_NE(run.err.find("nothing written"), std::string::npos) << run.err;
        // Checked after each case, so an output file that was opened or emptied before the input
        // was fully validated is caught.
        EXPECT_EQ(testing::FileBytes(Path("out.dat")), before) << text;
    }
    // With a missing input the output must not even be created, which needs a name no earlier run
    // has used.
    EXPECT_EQ(RunTool({"write", Path("no-such.json"), Path("other.dat")}).status, 1);
    EXPECT_FALSE(fs::exists(Path("other.dat")));
}

TEST_F(QuillibarSaveTest, CheckAndDumpSayWhyAFileIsNotReadable) {
    WriteText("noise.dat", "definitely not a progress stream");
    // Both commands have to refuse a file in the same way. Nothing may go to the output stream, so
    // a redirected dump is not mistaken for JSON.
    for (const char* command : {"check", "dump"}) {
        const ToolRun noise = RunTool({command, Path("noise.dat")});
        EXPECT_EQ(noise.status, 1);
        EXPECT_TRUE(noise.out.empty());
        EXPECT_NE(noise.err.find("not a readable progress file"), std::string::npos) << noise.err;
        // Exactly one line break: the reason is a single finished line.
        EXPECT_EQ(std::count(noise.err.begin(), noise.err.end(), '\n'), 1) << noise.err;

        const ToolRun missing = RunTool({command, Path("missing.dat")});
        EXPECT_EQ(missing.status, 1);
        EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
    }
}

TEST_F(QuillibarSaveTest, CheckReadsACurrentPlayerPastTheArrayAndRefusesAbsurdOnes) {
    struct Case {
        int32_t currentPlayer;
        int status;
    };
    // The stream has two player entries. Number 5 lies past them and is still accepted, while -1
    // and the largest 32-bit value are refused with the number in the message.
    const Case cases[] = {{5, 0}, {-1, 1}, {std::numeric_limits<int32_t>::max(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentPlayer);
        testing::WriteBytes(Path("players.dat"), progress_test::StreamWithCurrentPlayer(c.currentPlayer));
        const ToolRun check = RunTool({"check", Path("players.dat")});
        EXPECT_EQ(check.status, c.status) << check.err;
        // A successful check leaves the error stream empty; a refused one writes a single line.
        EXPECT_EQ(std::count(check.err.begin(), check.err.end(), '\n'), c.status == 0 ? 0 : 1) << check.err;
        if (c.status != 0) {
            EXPECT_NE(check.err.find("current player number " + std::to_string(c.currentPlayer)),
                      std::string::npos)
                << check.err;
        }
    }
    // Loading accepts player 5 without adding entries up to it, so the dump still lists two
    // players.
    testing::WriteBytes(Path("five.dat"), progress_test::StreamWithCurrentPlayer(5));
    const ToolRun dump = RunTool({"dump", Path("five.dat")});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const nlohmann::json json = nlohmann::json::parse(dump.out);
    EXPECT_EQ(json["currentPlayerNum"], 5);
    EXPECT_EQ(json["players"].size(), 2u) << "the dump shows the file as stored";
}

TEST_F(QuillibarSaveTest, BadArgumentsAreRefusedInOneLine) {
    // Covers no command at all, an unknown command, too few arguments and too many.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"undo", "x"}, {"dump"}, {"check", "a", "b"}, {"write", "only-one"},
    };
    for (const auto& arguments : cases) {
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.status, 2);
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // the tool's name.
        EXPECT_EQ(run.err.rfind("quillibar-save: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Asking for help is no error: the status is 0 and the text goes to the normal output, not the
    // error stream.
    for (const char* help : {"--help", "help"}) {
        const ToolRun run = RunTool({help});
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find("dump"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace game
