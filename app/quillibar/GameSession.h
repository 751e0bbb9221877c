#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameOptions.h"
#include "game/level/Replay.h"
#include "scenes/AttemptObserver.h"

namespace platform {
class Application;
class Window;
}  // namespace platform

namespace game {

/// One run of the game: the application with its modules and scenes, the window (unless
/// headless), the data folder (locked for the run), the first level, and the replay being played
/// or the attempts being recorded.
///
/// Every attempt (each load of a level's scene) starts the gameplay random source from a seed of
/// its own, drawn as the level's scene begins to load from a source kept apart from the game's
/// (seeded by `--seed`, else by the system); a replayed attempt takes the replay's seed instead.
/// Frames of an attempt are counted from the frame in which it starts, as replay files say. A
/// recorded attempt keeps each frame's real length, so its replay plays back the same whatever
/// the display's rate.
class GameSession {
public:
    /// What one attempt came to, and where it was recorded.
    struct Attempt {
        std::string scene;
        uint32_t seed = 0;
        AttemptResult result;
        // Empty when not recorded or when writing it failed. The background writer writes it:
        // the file is complete once the writer was flushed (at pause, at quit, at the end).
        std::string recordedTo;
    };

    static constexpr double kFixedFrameTime = Replay::kFixedFrameTime;
    /// How long a refusal stays in the window before the game ends.
    static constexpr double kRefusalSeconds = 5.0;

    explicit GameSession(GameOptions options);
    ~GameSession();

    /// Opens everything and loads the first level; false with `Error()` (one line) when the game
    /// cannot start, and then the game exits with status 2.
    bool Begin();
    /// Runs until the game quits (or the headless time, or the screenshot, is done). Returns
    /// the exit status: 0, or 1 when a requested screenshot could not be written.
    int Run();
    /// One turn of the loop: the window's events, one frame whose real length is `realSeconds`
    /// (unless the frame runs on the fixed frame time or a replay's), and what follows it.
    /// Returns false once the session is over.
    bool Step(double realSeconds);
    const std::string& Error() const { return _error; }

    platform::Application& App();
    platform::Window* Window();
    /// Every attempt started so far, the current one last.
    const std::vector<Attempt>& Attempts() const;
    /// Frames run so far.
    int FramesRun() const;

    /// Where attempt `number` (from 1) is recorded with `--record file`: the first in `file`,
    /// a later one beside it ("run.replay", "run-2.replay", ...).
    static std::string RecordingPath(const std::string& file, int number);

private:
    struct State;
    bool OpenDataFolder();
    bool OpenWindow();
    /// Hands the sound device to the audio module once it is open (`wait`: waits for it).
    void InstallSoundDevice(bool wait);
    /// Acts on what the start left to threads of their own, as far as it is done (`wait`: all
    /// of it): the sound device, and whether the data folder can be written.
    void TakeStartupWork(bool wait);
    void Refuse(const std::string& message);
    void OnLevelSceneWillLoad();
    void OnAttemptStarted();
    void BeforeFrame();
    void AfterFrame();
    double FrameSeconds(double realSeconds) const;
    void FinishAttempt();
    void EndRecording();
    void OnAttemptRecorded(const Replay& recording);
    void PressPauseOnFocusLoss();

    GameOptions _options;
    std::unique_ptr<State> _state;
    std::string _error;
};

}  // namespace game
