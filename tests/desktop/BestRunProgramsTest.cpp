// A kept best run through the executables: the game plays it in its own level, and quillibar-sim
// checks it against the level file and its time.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

const std::string kGame = QUILLIBAR_GAME;
const std::string kSim = QUILLIBAR_SIM;
const std::string kAssets = QUILLIBAR_ASSETS_DIR;
constexpr double kTimeout = 120.0;

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The replay text with the `kept` line's word `index` (1 level, 2 time, 3 hash) replaced.
std::string WithKeptWord(std::string text, int index, const std::string& word) {
    const std::size_t line = text.find("\nkept ") + 1;
    std::size_t start = line;
    for (int i = 0; i < index; ++i) start = text.find(' ', start) + 1;
    const std::size_t end = text.find_first_of(" \n", start);
    return text.replace(start, end - start, word);
}

class BestRunProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillibar-bestrun-programs-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        _folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }
    fs::path _folder;
};

TEST_F(BestRunProgramsTest, TheGamePlaysAKeptRunInItsLevelAndTheSimChecksItsLevelAndTime) {
    const fs::path data = _folder / "data";
    const fs::path run = _folder / "run.replay";
    const ProgramResult finish =
        RunProgram(kSim,
                   {"--world", "0", "--level-num", "5", "--replay", kAssets + "/replays/W0L06.replay",
                    "--data-dir", data.string(), "--record", run.string()},
                   {}, kTimeout);
    ASSERT_EQ(finish.status, 0) << finish.err;
    const fs::path kept = data / "BestRun-W0L06.replay";
    const std::string text = ReadWhole(kept);
    ASSERT_NE(text.find("\nkept W0L06 "), std::string::npos) << text;
    // What --record wrote is the recording the best run kept, but for its kept line.
    std::string withoutKept = text;
    const std::size_t keptLine = withoutKept.find("\nkept ") + 1;
    withoutKept.erase(keptLine, withoutKept.find('\n', keptLine) + 1 - keptLine);
    EXPECT_EQ(ReadWhole(run), withoutKept);
    const std::size_t timeAt = text.find("\nkept W0L06 ") + 12;
    const std::string time = text.substr(timeAt, text.find(' ', timeAt) - timeAt);

    // No level given: the sim plays the kept run's own, and it finishes in its time.
    const ProgramResult checked = RunProgram(kSim, {"--replay", kept.string()}, {}, kTimeout);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_NE(checked.out.find("\"time\": " + time), std::string::npos) << checked.out;
    EXPECT_NE(checked.err.find("replays to its time"), std::string::npos) << checked.err;

    struct Case {
        const char* what;
        int word;
        const char* value;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"a level file that changed", 3, "00000000000000ff", 2,
         "the level W0L06 changed since this run was kept"},
        {"a time it does not replay to", 2, "20.5", 3, "(20.5 s) replays to "},
        {"a level not in the catalogue", 1, "W9L99", 2, "no level W9L99 in the catalogue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path spoiled = _folder / "spoiled.replay";
        std::ofstream(spoiled, std::ios::binary) << WithKeptWord(text, c.word, c.value);
        const ProgramResult result = RunProgram(kSim, {"--replay", spoiled.string()}, {}, kTimeout);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }

    // The game plays it in W0L06 without being told the level, to the same time.
    const fs::path recorded = _folder / "again.replay";
    const ProgramResult game = RunProgram(kGame,
                                          {"--headless", "40", "--replay", kept.string(), "--data-dir",
                                           (_folder / "game").string(), "--record", recorded.string()},
                                          {}, kTimeout);
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("recorded attempt 1 of W0L06"), std::string::npos) << game.err;
    EXPECT_NE(game.err.find("\"result\": \"finished\", \"time\": " + time), std::string::npos) << game.err;
}

}  // namespace
