#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/level/LevelDescription.h"
#include "game/level/Replay.h"
#include "scenes/AttemptObserver.h"

namespace platform {
class Application;
class HeadlessRunner;
}  // namespace platform

namespace game {

/// Plays one attempt of the real game headless: the level's scene and the main game scene, real
/// physics, and a replay's fingers fed through the touch path. Makes its own application, so
/// every attempt starts from fresh process-wide values. The progress folder must exist.
class AttemptRunner {
public:
    struct Options {
        std::string dataDir;  // persistent data and settings
        uint32_t seed = 0;
        int screenWidth = 1920, screenHeight = 1080;
        float maxSeconds = 300.0f;  // of game time
        /// The clocks the level starts loading at (a replay's), instead of a fresh application's.
        std::optional<Replay::StartClock> startClock;
        bool echoLog = false;
        /// For the catalogue constructor: find the level by its scene name instead of its numbers.
        std::string levelScene;
        /// Called once the game's modules and scenes are in place, before the level loads (to
        /// install a look, say).
        std::function<void(platform::Application&)> beforeLoad;
        /// Called once the game's modules are installed, before the game's data manager starts
        /// (and signs in): to install a games service other than the null one.
        std::function<void(platform::Application&)> beforeScenes;
    };

    /// A catalogue level (world, level) played through the game data manager.
    AttemptRunner(const Options& options, int worldNum, int levelNum);
    /// A level description played as the only level of a one-level catalogue.
    AttemptRunner(const Options& options, LevelDescription level);
    ~AttemptRunner();

    /// False (with `Error()`) when the level cannot be played (an unknown level, a refused file).
    bool Begin();
    const std::string& Error() const { return _error; }

    /// Queues a replay's fingers and frame times (frames counted from the attempt's start).
    void Play(const Replay& replay);
    /// Steps one frame; false once the attempt has ended.
    bool StepFrame();
    /// Steps until the attempt ends.
    AttemptResult Run();
    /// The result so far (final once `StepFrame` returned false).
    AttemptResult Result() const;
    int Frame() const;
    platform::Application& App();

    // Fingers, for tools that decide frame by frame.
    void PressJump();
    void ReleaseJump();
    void TapSwitch();

private:
    struct State;
    std::unique_ptr<State> _state;
    std::string _error;
};

}  // namespace game
