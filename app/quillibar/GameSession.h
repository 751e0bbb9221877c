#pragma once

#include <memory>
#include <optional>
#include <string>

#include "GameOptions.h"
#include "game/level/Replay.h"

namespace platform {
class Application;
class Window;
}  // namespace platform

namespace game {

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
