// The game executable in a window plays through a sound device when one opens, and without one
// says so in one line and plays on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "unit/render/GlTestDisplay.h"

namespace {

// Runs the same short replay once for each audio driver. In both cases the executable has to exit
// with 0, so a missing sound device must not stop the game or its screenshot.
TEST(WindowSoundTest, PlaysWithADeviceAndWithoutOne) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const std::string game = std::string(QUILLIBAR_BINARY_DIR) + "/app/quillibar/quillibar";
    ASSERT_TRUE(std::filesystem::exists(game)) << "build the quillibar target first";
    const auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-window-sound-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    struct Case {
        const char* driver;
        int noDeviceLines;
    };
    // SDL's dummy driver opens without any hardware, so no complaint is expected. The second name
    // matches no driver, so opening fails and exactly one line must say so.
    for (Case c : {Case{"dummy", 0}, Case{"no-such-driver", 1}}) {
        SCOPED_TRACE(c.driver);
        const std::string log = (folder / (std::string(c.driver) + ".txt")).string();
        // The variable is set in front of the command, so it holds for that one process and does
        // not leak into the test or the next case.
        const std::string command = std::string("SDL_AUDIODRIVER=") + c.driver + " " + game + " --data-dir " +
                                    (folder / "data").string() + " --screen 320x180 --windowed --replay " +
                                    QUILLIBAR_ASSETS_DIR + "/replays/W0L01.replay --screenshot " +
                                    (folder / "shot.png").string() + " --screenshot-frame 30 > " + log +
                                    " 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(log);
        std::string line;
        // Counts lines and not occurrences, as each comparison adds 0 or 1. A message repeated on
        // a second line would therefore fail the test.
        int lines = 0;
        while (std::getline(in, line)) lines += line.find("[Audio] No sound device") != std::string::npos;
        EXPECT_EQ(lines, c.noDeviceLines);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
