#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

/// The game's command line.
struct GameOptions {
    std::optional<std::string> dataDir;
    std::optional<float> headlessSeconds;  // run without a window for this long (game frames of 0.02 s)
    std::optional<std::string> replayFile;
    std::optional<std::string> recordFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> scene;     // start in this scene instead of a level
    std::optional<std::string> language;  // a language code name ("SV", "PT_BR") instead of the device's
    std::optional<std::string> mode;      // the intro's build mode: demo, betatest or mobiledemo
    int screenshotFrame = 120;
    int screenWidth = 1280, screenHeight = 720;
    int worldNum = 0;
    int levelNum = 0;
    bool levelGiven = false;  // --world or --level-num was given
    std::optional<int> fullScreen;
    bool vsync = true;
    std::optional<uint32_t> seed;  // seeds the source of the attempts' seeds
    /// Start at the intro (and from there the menus or, on a first start, the first level)
    /// rather than in a level: what the command line asks when it names no level, world, replay,
    /// recording or scene.
    bool startAtIntro = false;

    /// Reads the arguments. Returns the status to exit with at once (0 after --help, 2 after a
    /// refused line, both printed), or none to play.
    static std::optional<int> Parse(int argc, const char* const* argv, GameOptions& options);
};

}  // namespace game
