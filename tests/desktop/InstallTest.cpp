// `cmake --install` into a fresh prefix: the game, its tools, assets, desktop entry and icon, and
// the installed programs find their assets wherever the prefix went.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramResult;
using testsupport::RunProgram;

// Installs the build into a temporary prefix, checks the files that land there, then runs the sim
// and the game from it. A copy of the game alone in a second folder must then fail. The stages
// depend on each other: the runs and the copy use what the install left, so both folders go only
// at the end.
TEST(InstallTest, TheInstalledGameAndToolsFindTheirAssetsOrNameEveryPlaceTheyLooked) {
    const fs::path prefix = fs::temp_directory_path() / ("quillibar-install-" + std::to_string(getpid()));
    // The process id keeps concurrent runs apart, but ids come round again, so a leftover folder
    // could otherwise supply files this install failed to write.
    fs::remove_all(prefix);
    const ProgramResult install = RunProgram(
        CMAKE_COMMAND, {"--install", QUILLIBAR_BINARY_DIR, "--prefix", prefix.string()}, {}, 240.0);
    // Fatal, because every later check reads the prefix.
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    for (const char* program :
         {"quillibar", "quillibar-sim", "quillibar-save", "quillibar-search", "quillibar-sound"})
        EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
    const fs::path assets = prefix / "share/quillibar/assets";
    EXPECT_TRUE(fs::exists(assets / "GameStaticData.json"));
    EXPECT_TRUE(fs::exists(prefix / "share/icons/hicolor/256x256/apps/quillibar.png"));
    std::ifstream entry(prefix / "share/applications/quillibar.desktop");
    std::stringstream text;
    text << entry.rdbuf();
    // The newline in the pattern pins the end of the value: `Exec=quillibar-sim` would not match.
    EXPECT_NE(text.str().find("Exec=quillibar\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Icon=quillibar\n"), std::string::npos) << text.str();

    // Moved away from where it was built, the installed sim plays from its prefix's assets.
    const fs::path data = prefix / "data";
    // The data folder lies inside the prefix, so removing the prefix also removes whatever the
    // runs save.
    const ProgramResult sim =
        RunProgram((prefix / "bin/quillibar-sim").string(),
                   {"--world", "0", "--level-num", "0", "--replay",
                    (assets / "replays/W0L01.replay").string(), "--data-dir", data.string()},
                   {}, 120.0);
    ASSERT_EQ(sim.status, 0) << sim.err;
    EXPECT_EQ(nlohmann::json::parse(sim.out, nullptr, false)["result"], "finished") << sim.out;
    const ProgramResult game = RunProgram((prefix / "bin/quillibar").string(),
                                          {"--headless", "0.1", "--data-dir", data.string()}, {}, 120.0);
    EXPECT_EQ(game.status, 0) << game.err;

    // A copy with no assets anywhere near says where it looked, QUILLIBAR_ASSETS first.
    const fs::path loose = fs::temp_directory_path() / ("quillibar-loose-" + std::to_string(getpid()));
    fs::remove_all(loose);
    // `copy_file` does not create parent folders, so `bin` must exist first.
    fs::create_directories(loose / "bin");
    fs::copy_file(prefix / "bin/quillibar", loose / "bin/quillibar");
    const ProgramResult lost =
        RunProgram((loose / "bin/quillibar").string(), {"--headless", "0.1", "--data-dir", data.string()},
                   {{"QUILLIBAR_ASSETS", "/nowhere/assets"}}, 120.0);
    EXPECT_EQ(lost.status, 2);
    EXPECT_EQ(lost.MessageLines(), 1) << lost.err;
    // With one message line allowed, all three places must share it: the variable's folder,
    // `assets` beside the program, and `share/quillibar/assets` one level above `bin`.
    for (const std::string& place : {std::string("/nowhere/assets"), (loose / "bin/assets").string(),
                                     (loose / "share/quillibar/assets").string()})
        EXPECT_NE(lost.err.find(place), std::string::npos) << place << " in " << lost.err;
    fs::remove_all(loose);
    fs::remove_all(prefix);
}

}  // namespace
