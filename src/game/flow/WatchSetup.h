#pragma once

#include <functional>
#include <optional>

namespace game {

/// A kept run being watched instead of played: the level's next load plays a recording with the
/// player's controls off, and the attempt merges, saves, reports and checks nothing, shows no
/// level-complete screen and ends by handing back to whoever started it. The state belongs to
/// the application and outlives scene loads. Main thread only.
class WatchSetup {
public:
    /// From now on level loads are watched, until `End`. `onEnd` is called once, by `End`, to go
    /// back where the watch came from.
    static void Begin(std::function<void()> onEnd);
    static bool IsWatching();
    /// Ends the watch (finished, ended by a death, or skipped): clears it, then calls `onEnd`.
    /// Later calls do nothing until the next `Begin`.
    static void End();

    /// The real length the frame about to run should have so that the recording plays back as
    /// it was made (set by the playback each frame); none when no watch sets it. The game's loop
    /// runs its frames on it.
    static std::optional<double> NextFrameSeconds();
    static void SetNextFrameSeconds(std::optional<double> seconds);
};

}  // namespace game
