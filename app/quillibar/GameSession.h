#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/level/Replay.h"

namespace platform {
class Application;
class Window;
}  // namespace platform

namespace game {

/// The game's command line.
struct GameOptions {
    std::optional<std::string> dataDir;
    std::optional<float> headlessSeconds;  // run without a window for this long (game frames of 0.02 s)
    std::optional<std::string> replayFile;
    std::optional<std::string> recordFile;
    std::optional<std::string> screenshotFile;
    int screenshotFrame = 120;
    int screenWidth = 1280, screenHeight = 720;
    int worldNum = 0;
    int levelNum = 0;
    std::optional<int> fullScreen;
    bool vsync = true;
    uint32_t seed = 0;

    static constexpr const char* kUsage =
        "usage: quillibar [--data-dir DIR] [--level-num L] [--world W] [--screen WxH] [--fullscreen|--windowed]\n"
        "                 [--replay FILE] [--record FILE] [--screenshot FILE [--screenshot-frame N]]\n"
        "                 [--headless SECONDS] [--no-vsync] [--seed N]\n";

    /// Reads the arguments; on a bad one returns the message (the usage for --help).
    static std::optional<std::string> Parse(int argc, char** argv, GameOptions& options);
};

/// One run of the game: the application with its modules and scenes, the window (unless
/// headless), the first level, and the replay being played or recorded. Frames of a replayed or
/// recorded attempt are counted from the frame in which the attempt starts, as replay files say.
class GameSession {
public:
    explicit GameSession(GameOptions options);
    ~GameSession();

    /// Opens everything and loads the first level; false with `Error()` when it cannot.
    bool Begin();
    /// Runs until the game quits (or the headless time, or the screenshot, is done). Returns
    /// the exit status: 0, or 1 when a requested screenshot could not be written.
    int Run();
    const std::string& Error() const { return _error; }

    platform::Application& App();

private:
    struct State;
    void BeforeFrame();
    void AfterFrame();
    void WriteRecording();

    GameOptions _options;
    std::unique_ptr<State> _state;
    std::string _error;
};

}  // namespace game
