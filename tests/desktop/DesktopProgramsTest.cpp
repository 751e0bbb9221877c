// The game and quillibar-sim on real folders and displays, as a player or a script meets them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testsupport::ProgramResult;
using testsupport::RunningProgram;
using testsupport::RunProgram;

// Runs the game, the simulator and the save tool as separate processes against a temporary folder,
// and judges them by exit status, printed text and the files they leave. The tests cover a data
// folder that is in use, read-only or really a file, a missing display, unusual screen sizes, a
// partly bad settings file and a NaN best time. The processes share state only through the data
// folder, so most tests are a sequence in which one run prepares the files that the next one
// meets.
const std::string kGame = QUILLIBAR_GAME;
const std::string kSim = QUILLIBAR_SIM;
const std::string kSave = QUILLIBAR_SAVE;
const std::string kAssets = QUILLIBAR_ASSETS_DIR;
constexpr double kTimeout = 120.0;

// A file that is missing or cannot be opened reads as an empty string, not as an error. The wait
// for the lock file relies on this. Two missing files would also compare equal, so tests comparing
// contents first make sure that the files exist.
std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWhole(const fs::path& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next program starts. Existing contents are replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Sets or clears the immutable flag, which keeps new files out of a folder even for root.
bool SetImmutable(const fs::path& folder, bool immutable) {
    // The flag is changed through an open descriptor, and O_DIRECTORY makes the open fail for
    // anything but a folder.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The current flags are read first and only one bit is changed, since the set call writes
        // the whole word and would otherwise clear the folder's other attributes. It fails without
        // the needed privilege or on a file system without such flags, and the caller gets false.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

// Gives each test its own temporary folder. The data folder inside it is not created here, so a
// test can create it, leave it missing or put a file in its place.
class DesktopProgramsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillibar-desktop-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so it needs a mutable buffer,
        // and the string holds the real path only after the call.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        _folder = pattern;
    }
    void TearDown() override {
        // A test may stop at a failed assertion while its folder is still read-only. Without this,
        // the files in it could not be deleted and the folder would stay behind.
        MakeWritable(_folder / "data");
        std::error_code ignored;
        fs::remove_all(_folder, ignored);
    }

    // A folder no one can add files to: by the immutable flag where we may set it (root), else
    // by its mode. False when neither holds (then the test skips).
    bool MakeReadOnly(const fs::path& folder) {
        if (!SetImmutable(folder, true))
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        // Neither method is trusted on its word: root ignores mode bits, for instance. Only trying
        // to create a file shows whether the folder is really closed. If the probe succeeds, it is
        // removed and the permissions are restored before returning false.
        const fs::path probe = folder / "probe";
        if (std::ofstream(probe)) {
            fs::remove(probe);
            MakeWritable(folder);
            return false;
        }
        return true;
    }
    void MakeWritable(const fs::path& folder) {
        std::error_code ignored;
        if (!fs::exists(folder, ignored)) return;
        // The immutable flag has to go first, because the mode of an immutable folder cannot be
        // changed. Where the flag was never set or is not supported, the call's failure is ignored
        // and the mode change still takes place.
        SetImmutable(folder, false);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    std::string Data() const { return (_folder / "data").string(); }
    static std::vector<std::string> FirstLevelByItsReplay() {
        return {"--level", kAssets + "/levels/W0L01.json", "--replay", kAssets + "/replays/W0L01.replay"};
    }
    // Takes the first list by value, so the extra arguments go into a copy and the caller's list
    // stays as it was.
    static std::vector<std::string> With(std::vector<std::string> arguments,
                                         const std::vector<std::string>& more) {
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }

    fs::path _folder;
};

TEST_F(DesktopProgramsTest, ASecondGameOrRunOnAFolderInUseIsRefusedAndTheFirstKeepsIt) {
    fs::create_directories(Data());
    // The huge headless time keeps this game alive until it is killed below; the later Running()
    // check confirms that it was.
    RunningProgram first(kGame, {"--headless", "100000", "--data-dir", Data()});
    const fs::path lock = fs::path(Data()) / ".quillibar.lock";
    // Polls for up to 500 * 20 ms = 10 s until the lock file has content. Starting the second game
    // sooner could let it take the folder first and turn the roles round.
    for (int i = 0; i < 500 && ReadWhole(lock).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(ReadWhole(lock).empty()) << "the first game did not take the folder";

    const ProgramResult second = RunProgram(kGame, {"--headless", "1", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.MessageLines(), 1) << second.err;
    EXPECT_NE(second.err.find("is in use by another running game"), std::string::npos) << second.err;
    const ProgramResult sim =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--data-dir", Data()}), {}, kTimeout);
    EXPECT_EQ(sim.status, 2);
    EXPECT_NE(sim.err.find("is in use by another running game"), std::string::npos) << sim.err;
    EXPECT_TRUE(sim.out.empty()) << "nothing was played";
    // Being refused must not disturb the holder: the first game has to survive both attempts.
    EXPECT_TRUE(first.Running());

    // However the first one ends, the folder is free again.
    first.Kill();
    const ProgramResult after = RunProgram(kGame, {"--headless", "0.1", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(DesktopProgramsTest, AFolderThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    fs::create_directories(Data());
    if (!MakeReadOnly(Data())) GTEST_SKIP() << "cannot make a read-only folder here";

    const ProgramResult sim =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--data-dir", Data()}), {}, kTimeout);
    // The simulator plays to the end and prints its result, but its exit status still tells a
    // script that the save failed. The game below reports the same trouble and exits with 0.
    EXPECT_EQ(sim.status, 1) << "a run whose save failed: " << sim.err;
    // With exceptions turned off, unparsable output gives a discarded value instead of throwing;
    // the is_object check then fails with the output shown.
    const Json result = Json::parse(sim.out, nullptr, false);
    ASSERT_TRUE(result.is_object()) << sim.out;
    EXPECT_EQ(result["result"], "finished");
    EXPECT_EQ(result["saved"], false);
    // The summary must be complete even when saving failed, so each member is looked for by name.
    for (const char* member :
         {"time", "score", "frames", "deaths", "respawns", "coins", "crystals", "progress"})
        EXPECT_TRUE(result.contains(member)) << member;

    const ProgramResult game = RunProgram(kGame, {"--headless", "0.2", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_NE(game.err.find("Progress cannot be saved in " + Data()), std::string::npos) << game.err;

    // Once the folder can be written, the next save goes through.
    MakeWritable(Data());
    const ProgramResult again =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--data-dir", Data()}), {}, kTimeout);
    EXPECT_EQ(again.status, 0) << again.err;
    // The same command as the failed run above, so the only difference is that the folder can now
    // be written.
    EXPECT_EQ(Json::parse(again.out, nullptr, false)["saved"], true);
    EXPECT_TRUE(fs::exists(fs::path(Data()) / "GameDynamicData.dat"));
}

// A folder that became read-only after a run: the game plays a level to its finish without its
// games service, the progress file and the service's database stay as they were, and both read
// again once the folder can be written.
TEST_F(DesktopProgramsTest, AReadOnlyFolderLosesNeitherTheProgressNorTheGamesService) {
    fs::create_directories(Data());
    const std::vector<std::string> playFirstLevel = {"--headless", "45", "--data-dir", Data(), "--replay",
                                                     kAssets + "/replays/W0L01.replay"};
    const ProgramResult first = RunProgram(kGame, playFirstLevel, {}, kTimeout);
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path progress = fs::path(Data()) / "GameDynamicData.dat";
    const fs::path database = fs::path(Data()) / "games-service.sqlite3";
    // Both files must exist before their contents are taken, or the later comparisons could pass
    // on two empty strings.
    ASSERT_TRUE(fs::exists(progress));
    ASSERT_TRUE(fs::exists(database));
    const std::string progressBefore = ReadWhole(progress), databaseBefore = ReadWhole(database);
    if (!MakeReadOnly(Data())) GTEST_SKIP() << "cannot make a read-only folder here";

    // Repeats the run that wrote both files, so there is again a finished level to save; unchanged
    // bytes then mean that nothing was half written.
    const ProgramResult readOnly = RunProgram(kGame, playFirstLevel, {}, kTimeout);
    EXPECT_EQ(readOnly.status, 0) << readOnly.err;
    EXPECT_NE(readOnly.err.find("Progress cannot be saved in " + Data()), std::string::npos) << readOnly.err;
    EXPECT_EQ(ReadWhole(progress), progressBefore);
    EXPECT_EQ(ReadWhole(database), databaseBefore);

    MakeWritable(Data());
    const ProgramResult again = RunProgram(kGame, {"--headless", "0.5", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(again.status, 0) << again.err;
    // These searches expect npos: neither message may appear. The save tool then reads the
    // progress file independently of the game.
    EXPECT_EQ(again.err.find("was damaged"), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("cannot open the database"), std::string::npos) << again.err;
    const ProgramResult check = RunProgram(kSave, {"check", progress.string()}, {}, kTimeout);
    EXPECT_EQ(check.status, 0) << check.out << check.err;
}

TEST_F(DesktopProgramsTest, ADataFolderThatIsAFileIsRefused) {
    // A plain file now occupies the path, so no folder can be created there. The last check makes
    // sure that neither program overwrote it.
    WriteWhole(Data(), "not a folder");
    const ProgramResult game = RunProgram(kGame, {"--headless", "0.1", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.MessageLines(), 1) << game.err;
    EXPECT_NE(game.err.find(Data()), std::string::npos) << game.err;
    const ProgramResult sim =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--data-dir", Data()}), {}, kTimeout);
    EXPECT_EQ(sim.status, 2) << sim.err;
    EXPECT_EQ(ReadWhole(Data()), "not a folder");
}

TEST_F(DesktopProgramsTest, WithoutADisplayTheGameSaysSoAndNamesHeadless) {
    // SDL_VIDEODRIVER is included because it can select a driver, such as SDL's dummy one, that
    // opens windows without any display.
    const testsupport::ProgramEnvironment noDisplay{
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    const ProgramResult game = RunProgram(kGame, {"--data-dir", Data()}, noDisplay, kTimeout);
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.MessageLines(), 1) << game.err;
    EXPECT_NE(game.err.find("--headless"), std::string::npos) << game.err;

    // Less than a frame of headless time is one frame, not a run without end.
    const ProgramResult brief =
        RunProgram(kGame, {"--headless", "0.001", "--data-dir", Data()}, noDisplay, 30.0);
    // The 30 s limit, shorter than the usual one, is what would expose a run that never ends.
    EXPECT_EQ(brief.status, 0) << brief.err;
}

TEST_F(DesktopProgramsTest, AShortScreenKeepsItsTouchAreaAndTheWindowNamesItsSizes) {
    const ProgramResult sim =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--screen", "640x60"}), {}, kTimeout);
    ASSERT_EQ(sim.status, 0) << sim.err;
    const Json result = Json::parse(sim.out, nullptr, false);
    EXPECT_EQ(result["result"], "finished") << sim.out;
    // Finishing alone would not show that every touch landed as recorded, so the two coin numbers
    // are compared as well.
    EXPECT_EQ(result["coins"][0], result["coins"][1]) << sim.out;

    const ProgramResult game = RunProgram(kGame, {"--screen", "640x60", "--data-dir", Data()}, {}, kTimeout);
    EXPECT_EQ(game.status, 2);
    EXPECT_EQ(game.MessageLines(), 1) << game.err;
    // The simulator accepts 640x60, but a real window does not: the height of 60 is below the
    // minimum of 180.
    EXPECT_NE(game.err.find("from 320x180 to 7680x4320"), std::string::npos) << game.err;
}

TEST_F(DesktopProgramsTest, ASettingsFileWithOneBadKeyIsReadNotSetAside) {
    fs::create_directories(Data());
    // The bad key is WindowFullScreen, a string among the integers. The other two are valid and
    // must survive it.
    const std::string settings =
        R"({"ints": {"FlipControls": 1, "WindowFullScreen": "yes"}, "floats": {"MusicVolume": 0.25}})";
    WriteWhole(fs::path(Data()) / "settings.json", settings);
    const ProgramResult sim =
        RunProgram(kSim, With(FirstLevelByItsReplay(), {"--data-dir", Data()}), {}, kTimeout);
    ASSERT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(Json::parse(sim.out, nullptr, false)["result"], "finished") << "flipped fingers play the same";
    for (const auto& entry : fs::directory_iterator(Data()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    // Whatever the run wrote back, the good keys are still there.
    const Json after = Json::parse(ReadWhole(fs::path(Data()) / "settings.json"), nullptr, false);
    EXPECT_EQ(after["ints"]["FlipControls"], 1) << after;
    // 0.25 has an exact binary form, so comparing for equality holds even if the value passed
    // through a float.
    EXPECT_EQ(after["floats"]["MusicVolume"], 0.25) << after;
}

// A progress file whose best time is NaN: quillibar-save shows it and writes it back to the same
// bytes, and the game lets a real finish replace it.
TEST_F(DesktopProgramsTest, ANaNBestTimeRoundTripsThroughTheToolAndGivesWayToARealFinish) {
    fs::create_directories(Data());
    const fs::path progress = fs::path(Data()) / "GameDynamicData.dat";
    const std::vector<std::string> level = {"--world",    "0",        "--level-num",
                                            "1",          "--replay", kAssets + "/replays/W0L02.replay",
                                            "--data-dir", Data()};
    ASSERT_EQ(RunProgram(kSim, level, {}, kTimeout).status, 0);
    const ProgramResult dump = RunProgram(kSave, {"dump", progress.string()}, {}, kTimeout);
    ASSERT_EQ(dump.status, 0) << dump.err;
    Json tree = Json::parse(dump.out, nullptr, false);
    // Indices count from 0, so levelsData[1] is the level played with --level-num 1, whose replay
    // is W0L02. This is a reference into the tree, so changing the record changes what is written
    // out.
    Json& record = tree["players"][0]["worlds"][0]["levelsData"][1];
    ASSERT_EQ(record["finished"], true) << dump.out;
    const double realTime = record["time"].get<double>();
    // JSON has no NaN number, so the tool's text form carries it as a string.
    record["time"] = "NaN";
    WriteWhole(_folder / "nan.json", tree.dump(2));
    ASSERT_EQ(
        RunProgram(kSave, {"write", (_folder / "nan.json").string(), progress.string()}, {}, kTimeout).status,
        0);

    const ProgramResult nanDump = RunProgram(kSave, {"dump", progress.string()}, {}, kTimeout);
    ASSERT_EQ(nanDump.status, 0) << nanDump.err;
    EXPECT_NE(nanDump.out.find("\"time\": \"NaN\""), std::string::npos) << nanDump.out;
    WriteWhole(_folder / "again.json", nanDump.out);
    const fs::path again = _folder / "again.dat";
    ASSERT_EQ(
        RunProgram(kSave, {"write", (_folder / "again.json").string(), again.string()}, {}, kTimeout).status,
        0);
    EXPECT_EQ(ReadWhole(again), ReadWhole(progress)) << "dump then write gives the same bytes";

    // Every ordered comparison with NaN is false, so a plain "new time < best time" test would
    // keep the NaN for good. Playing the same replay again shows that a real time takes its place.
    ASSERT_EQ(RunProgram(kSim, level, {}, kTimeout).status, 0);
    const Json after =
        Json::parse(RunProgram(kSave, {"dump", progress.string()}, {}, kTimeout).out, nullptr, false);
    const Json& replaced = after["players"][0]["worlds"][0]["levelsData"][1];
    // A surviving NaN would still be a string here, and reading it as a double would throw, so the
    // type is asserted first.
    ASSERT_TRUE(replaced["time"].is_number()) << replaced;
    EXPECT_NEAR(replaced["time"].get<double>(), realTime, 1e-4);
}

}  // namespace
