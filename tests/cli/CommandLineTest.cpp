// The four programs' command lines: what each accepts and what it refuses, and how.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

// Starts the real executables with the arguments of each table row and checks the exit status and
// the text they print. A row goes through one parameterised test: the fixture makes a fresh
// folder, Expand puts real paths in place of the tokens, ProgramPath picks the executable, and the
// captured output is compared with the row. A row expecting status 2 must also print exactly one
// message line, which MessageLines counts after leaving out log lines.
const std::string kAssets = QUILLIBAR_ASSETS_DIR;

// One row of the table and the parameter of one test. The arguments keep their tokens here because
// the folder they stand for does not exist until the fixture's SetUp has run.
struct CommandLineCase {
    const char* program;
    std::vector<std::string> arguments;  // "{data}" stands for a fresh folder, "{assets}" for the assets
    int status;
    const char* says;  // found in the standard error of a refusal or failure, else in either output
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CommandLineCase. With it a failing row is shown as a command line, tokens unexpanded, instead of
// as a dump of the struct's bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.program;
    for (const std::string& a : c.arguments) *out << " " << a;
}

// The last return takes any name not matched above, so a misspelt program in a new row would run
// quillibar-search rather than fail here.
std::string ProgramPath(const std::string& name) {
    if (name == "quillibar") return QUILLIBAR_GAME;
    if (name == "quillibar-sim") return QUILLIBAR_SIM;
    if (name == "quillibar-save") return QUILLIBAR_SAVE;
    return QUILLIBAR_SEARCH;
}

// Replaces every occurrence of both tokens: with the folder /tmp/x, "{data}/out.replay" becomes
// "/tmp/x/out.replay". Each search starts again from the beginning of the text, so a value must
// not contain its own token, or the loop would never end.
std::string Expand(std::string text, const std::string& data) {
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second can then be plain braces.
    for (const auto& [token, value] :
         {std::pair<std::string, std::string>{"{data}", data}, {"{assets}", kAssets}})
        for (std::size_t at; (at = text.find(token)) != std::string::npos;)
            text.replace(at, token.size(), value);
    return text;
}

// Lines of standard error besides those of the game's log.
int MessageLines(const std::string& err) {
    // Comparing rfind(prefix, 0) with 0 tests whether a line starts with the prefix, looking at
    // position 0 only. "info: x\nunknown option --bogus\n" therefore counts as 1. A blank line has
    // no prefix and counts as a message too.
    int lines = 0;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("info: ", 0) != 0 && line.rfind("warning: ", 0) != 0 && line.rfind("error: ", 0) != 0) ++lines;
    return lines;
}

// clang-format off
const CommandLineCase kCases[] = {
    // quillibar: accepted (headless, so no window is needed) ...
    {"quillibar", {"--help"}, 0, "quillibar"},
    {"quillibar", {"-h"}, 0, "quillibar"},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}"}, 0, ""},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}", "--world", "0", "--level-num", "2", "--seed", "9",
                   "--screen", "640x360", "--fullscreen", "--windowed", "--no-vsync"}, 0, ""},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}", "--replay", "{assets}/replays/W0L01.replay",
                   "--record", "{data}/out.replay", "--screenshot-frame", "5"}, 0, ""},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}", "--seed", "1", "--seed", "2"}, 0, ""},
    // ... and refused.
    {"quillibar", {"--bogus"}, 2, "unknown option --bogus"},
    {"quillibar", {"--headless", "0.1", "stray"}, 2, "stray"},
    {"quillibar", {"--seed"}, 2, "--seed"},
    {"quillibar", {"--seed", "abc"}, 2, "abc"},
    {"quillibar", {"--seed", "-1"}, 2, "-1"},
    {"quillibar", {"--headless", "0"}, 2, "--headless"},
    {"quillibar", {"--headless", "soon"}, 2, "soon"},
    {"quillibar", {"--level-num", "-1"}, 2, "--level-num"},
    {"quillibar", {"--world", "one"}, 2, "--world"},
    {"quillibar", {"--screenshot-frame", "-3"}, 2, "--screenshot-frame"},
    {"quillibar", {"--screen", "640"}, 2, "--screen"},
    {"quillibar", {"--screen", "640x360x2"}, 2, "--screen"},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}", "--level-num", "99"}, 2, "no level 99"},
    {"quillibar", {"--headless", "0.1", "--data-dir", "{data}", "--replay", "{data}/missing.replay"}, 2, "missing.replay"},

    // quillibar-sim
    {"quillibar-sim", {"--help"}, 0, "quillibar-sim"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--seconds", "0.1"}, 0, ""},
    {"quillibar-sim", {"--level", "{assets}/levels/W0L02.json", "--replay", "{assets}/replays/W0L02.replay",
                       "--seconds", "0.1", "--seed", "4", "--data-dir", "{data}", "--record", "{data}/r.replay",
                       "--screen", "640x360"}, 0, ""},
    {"quillibar-sim", {}, 2, "--level FILE"},
    {"quillibar-sim", {"--world", "0"}, 2, "--level-num"},
    {"quillibar-sim", {"--level", "{assets}/levels/W0L01.json", "--world", "0", "--level-num", "0"}, 2, "either"},
    {"quillibar-sim", {"--bogus"}, 2, "unknown option --bogus"},
    {"quillibar-sim", {"--world", "0", "--level-num"}, 2, "--level-num"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--seconds", "0"}, 2, "--seconds"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--seconds", "x"}, 2, "--seconds"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--screen", "0x5"}, 2, "--screen"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--seed", "1.5"}, 2, "--seed"},
    {"quillibar-sim", {"--world", "0", "--level-num", "99"}, 2, "99"},
    {"quillibar-sim", {"--level", "{data}/none.json"}, 2, "none.json"},
    {"quillibar-sim", {"--world", "0", "--level-num", "0", "--replay", "{assets}/levels/W0L01.json"}, 2, "W0L01.json"},

    // quillibar-save
    {"quillibar-save", {"--help"}, 0, "quillibar-save"},
    {"quillibar-save", {"dump", "{data}/none.dat"}, 1, "no such file"},
    {"quillibar-save", {"check", "{assets}/GameStaticData.json"}, 1, "not a readable progress file"},
    {"quillibar-save", {"write", "{data}/none.json", "{data}/out.dat"}, 1, "none.json"},
    {"quillibar-save", {}, 2, "command"},
    {"quillibar-save", {"undo", "x"}, 2, "undo"},
    {"quillibar-save", {"dump"}, 2, "dump"},
    {"quillibar-save", {"check", "a", "b"}, 2, "check"},
    {"quillibar-save", {"write", "only-one"}, 2, "write"},
    {"quillibar-save", {"--bogus"}, 2, "unknown option --bogus"},
    {"quillibar-save", {"dump", "--bogus"}, 2, "unknown option --bogus"},

    // quillibar-search
    {"quillibar-search", {"--help"}, 0, "quillibar-search"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--trace", "{assets}/replays/W0L01.replay",
                          "--seconds", "0.2", "--every", "5"}, 0, "frames"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "{data}/found.replay", "--budget", "1",
                          "--jobs", "1", "--seconds", "0.2", "--seed", "3", "--plain", "--quiet",
                          "--start", "{assets}/replays/W0L01.replay"}, 1, "no complete run"},
    {"quillibar-search", {}, 2, "--level"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json"}, 2, "--out"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "x", "--every", "0"}, 2, "--every"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "x", "--budget", "0"}, 2, "--budget"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "x", "--jobs", "-2"}, 2, "--jobs"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "x", "--seconds", "-1"}, 2, "--seconds"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L01.json", "--out", "x", "--checkpoint-run"}, 2, "--start"},
    {"quillibar-search", {"--level", "{assets}/levels/W0L03.json", "--out", "x", "--no-switch",
                          "--after", "{assets}/replays/W0L01.replay"}, 2, "does not finish"},
    {"quillibar-search", {"--bogus"}, 2, "unknown option --bogus"},
};
// clang-format on

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {
protected:
    void SetUp() override {
        // The process id separates test processes running side by side, and the fixture's address
        // separates fixtures alive in one process. An address may be reused later, but TearDown
        // has removed the earlier folder by then.
        _data = fs::temp_directory_path() / ("quillibar-cli-" + std::to_string(getpid()) + "-" +
                                             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(_data);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload does not throw, so a folder that cannot be removed does not fail
        // a test that has otherwise passed.
        fs::remove_all(_data, ignored);
    }

    fs::path _data;
};

TEST_P(CommandLineTest, AcceptsOrRefusesAsDocumented) {
    const CommandLineCase& c = GetParam();
    std::vector<std::string> arguments;
    // Expansion works on copies, as the parameter is const and its tokens are needed for the
    // failure message.
    for (const std::string& a : c.arguments) arguments.push_back(Expand(a, _data.string()));
    const ProgramResult run = RunProgram(ProgramPath(c.program), arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    // A refusal must explain itself on standard error, so text on standard output does not count
    // for it. For an accepted command line either stream will do.
    const std::string said = c.status == 0 ? run.out + run.err : run.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in:\n" << said;
    // Only status 2, a refused command line, is held to one line. Rows expecting status 1, such as
    // checking a file that is not a progress file, may print more. A program that added its whole
    // usage text to a refusal would fail here.
    if (c.status == 2) {
        EXPECT_EQ(MessageLines(run.err), 1) << "a refusal is one line:\n" << run.err;
    }
}

// No name generator is given, so tests are named by their row's index, starting at 0. Inserting a
// row in the middle renumbers those after it, which matters to anyone filtering by test name.
INSTANTIATE_TEST_SUITE_P(FourPrograms, CommandLineTest, testing::ValuesIn(kCases));

}  // namespace
