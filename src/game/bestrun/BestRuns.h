#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/bestrun/BestRunFiles.h"
#include "game/level/Replay.h"

namespace platform {
class Application;
}

namespace game {

/// The application's side of the best runs: the clocks each level load starts from (what a kept
/// replay needs to play back the same), and watching a kept run again.
///
/// Watching: `Watch` reads the level's pair, hands the run to the level's next load and starts the
/// scene change; as that level begins to load, the gameplay random source and the scaled clocks
/// are put back to what the run started from, so it plays as it was played. The watch itself is
/// the flow's `WatchSetup`: controls off, nothing merged, saved or reported, and the way back.
class BestRuns {
public:
    /// Once per application, before the first level loads (later calls do nothing).
    static void Install(platform::Application& app);

    /// The clocks as the current level began to load; none when they were those of a fresh start
    /// (all zero, time scale 1), which a replay need not say.
    static std::optional<Replay::StartClock> ClockAtLevelLoad();

    /// The scene name of a catalogue level; empty when there is none.
    static std::string LevelScene(int worldNum, int levelNum);

    /// The level's kept run when it can be watched: there is one, it reads, and the level file
    /// is still the one it was run on. Logs what stands in the way, except that there is no run.
    /// A run kept since the application started comes from memory, so it can be watched while its
    /// files are still on the background writer.
    static std::optional<KeptRun> WatchableRun(int worldNum, int levelNum);
    /// Whether `WatchableRun` has a run, without copying one kept in memory.
    static bool HasWatchableRun(int worldNum, int levelNum);

    /// Takes the level's new best run, just handed to the writer (its replay's `kept` line names
    /// the level).
    static void NoteKept(const KeptRun& run);

    /// Plays the level's kept run (see above) after a scene change of `transitionSeconds`; when
    /// the watch ends, `returnTo` is called to go back. False (and nothing changes) when the level
    /// has no run that can be watched.
    static bool Watch(int worldNum, int levelNum, float transitionSeconds, std::function<void()> returnTo);

    /// The run being watched, while a watch lasts; null otherwise.
    static const KeptRun* WatchedRun();
};

}  // namespace game
