// Checks our progress stream against the runtime's own BinaryFormatter, through the program in
// tests/data/nrbf/crosscheck. Skipped where mono and mcs are not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/ProgressSerializer.h"
#include "unit/data/ProgressTestSupport.h"

namespace game {
namespace {

using progress_test::Dump;
using progress_test::ReadBytes;
using progress_test::Scenario;

// A status of -1 with no text means the command could not be started.
struct Output {
    int status = -1;
    std::string text;
};

// Error output is merged into the text, so a failed assertion can show the tool's own messages. It
// also means that a stray warning would make a dump comparison fail.
Output RunCommand(const std::string& command) {
    Output output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, read);
    // This is the wait status and not the plain exit code: an exit code of 1 arrives as 256 on
    // Linux. Zero still means a normal exit with code 0, which is all the callers test.
    output.status = pclose(pipe);
    return output;
}

// Keeps a path containing spaces together as one shell argument.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class MonoCrosscheckTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the program is compiled a single time. Returning early
    // leaves the folder empty, which SetUp takes as the sign to skip.
    static void SetUpTestSuite() {
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return;
        char pattern[] = "/tmp/quillibar-crosscheck-XXXXXX";
        if (!mkdtemp(pattern)) return;
        _folder = pattern;
        const Output built = RunCommand(Quoted(std::string(QUILLIBAR_SOURCE_DIR) + "/tests/data/nrbf/crosscheck/build") + " " + Quoted(_folder));
        _buildLog = built.text;
        _built = built.status == 0;
    }
    static void TearDownTestSuite() {
        if (!_folder.empty()) std::filesystem::remove_all(_folder);
    }
    void SetUp() override {
        // Missing tools skip the test, whereas a build that was tried and failed is an error and
        // shows its log.
        if (_folder.empty()) GTEST_SKIP() << "mono and mcs are not installed";
        ASSERT_TRUE(_built) << _buildLog;
    }

    static Output Crosscheck(const std::string& arguments, bool objectArrays = false) {
        // Two builds of the program exist, and the flag picks the one in the object-arrays
        // subfolder.
        const auto program = _folder / (objectArrays ? "object-arrays/crosscheck.exe" : "crosscheck.exe");
        return RunCommand("mono " + Quoted(program) + " " + arguments);
    }

    // Static because GoogleTest creates a new fixture object for each test, while the folder and
    // the build result must last for the suite.
    static inline std::filesystem::path _folder;
    static inline bool _built = false;
    static inline std::string _buildLog;
};

TEST_F(MonoCrosscheckTest, BinaryFormatterReadsEveryFieldWeWrite) {
    for (const char* name : {"fresh", "fresh_current_player", "tree"}) {
        const GameDynamicData data = Scenario(name);
        const auto bytes = ProgressSerializer::Serialize(data);
        const auto file = _folder / (std::string("ours_") + name + ".dat");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // mono opens it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const Output dumped = Crosscheck("dump " + Quoted(file));
        ASSERT_EQ(dumped.status, 0) << name << ": " << dumped.text;
        // Both sides print the data as text in the same form, so a single differing field shows up
        // in the failure message.
        EXPECT_EQ(dumped.text, Dump(data)) << name;
    }
}

TEST_F(MonoCrosscheckTest, WeReadEveryFieldBinaryFormatterWrites) {
    struct Case {
        const char* scenario;
        bool objectArrays;
        bool typesWhenNeeded;
    };
    // The flags ask for other ways of writing the same data, separately on the tree scenario and
    // together in the last case.
    const Case cases[] = {{"fresh", false, false}, {"fresh_current_player", false, false}, {"tree", false, false},
                          {"tree", true, false},   {"tree", false, true},                  {"fresh_current_player", true, true}};
    for (const Case& c : cases) {
        const std::string label = std::string(c.scenario) + (c.objectArrays ? " object[]" : "") + (c.typesWhenNeeded ? " untyped" : "");
        const auto file = _folder / "theirs.dat";
        const Output written = Crosscheck("write " + std::string(c.scenario) + " " + Quoted(file) + (c.typesWhenNeeded ? " types-when-needed" : ""),
                                          c.objectArrays);
        ASSERT_EQ(written.status, 0) << label << ": " << written.text;
        // The program dumps its own file first, which gives the reference text for our reader.
        const Output dumped = Crosscheck("dump " + Quoted(file), c.objectArrays);
        ASSERT_EQ(dumped.status, 0) << label << ": " << dumped.text;

        const auto bytes = ReadBytes(file.string());
        const auto loaded = ProgressSerializer::Deserialize(bytes);
        ASSERT_TRUE(loaded) << label << ": " << loaded.Error();
        EXPECT_EQ(Dump(loaded.Value()), dumped.text) << label;
        // The variants are encoded differently from our stream, so only their values are compared.
        // The three plain cases must match byte for byte as well.
        if (!c.objectArrays && !c.typesWhenNeeded) {
            EXPECT_EQ(ProgressSerializer::Serialize(Scenario(c.scenario)), bytes) << label << ": our bytes differ from BinaryFormatter's";
        }
    }
}

}  // namespace
}  // namespace game
