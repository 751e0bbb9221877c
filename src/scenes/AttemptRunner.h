#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/level/LevelDescription.h"
#include "game/level/Replay.h"

namespace platform {
class Application;
class HeadlessRunner;
}  // namespace platform

namespace game {

/// What one headless attempt came to.
struct AttemptResult {
    enum class OutcomeEnum { Finished, Dead, Timeout };

    OutcomeEnum outcome = OutcomeEnum::Timeout;
    float time = 0.0f;  // the level clock when the attempt ended
    int64_t score = 0;  // the leaderboard score the game reports: of a finish outside a tutorial, else 0
    int frames = 0;     // from frame 0 to the frame in which the attempt ended
    int deaths = 0;
    int respawns = 0;
    /// Where the runner was (x, world units, as the frame began) at each of the first deaths.
    static constexpr int kDeathPlacesKept = 8;
    std::array<float, kDeathPlacesKept> deathsAt{};
    int pickedCoins = 0, totalCoins = 0;
    int pickedCrystals = 0, totalCrystals = 0;
    bool colorSwitchUsed = false;
    float progress = 0.0f;

    static const char* OutcomeName(OutcomeEnum outcome);
    /// The result as the one-line JSON object of the simulation tool.
    std::string ToJson() const;
};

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
        bool echoLog = false;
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

    /// Queues a replay's fingers (frames counted from the attempt's start).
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
