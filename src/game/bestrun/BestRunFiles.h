#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/bestrun/RunTrack.h"
#include "game/level/Replay.h"

namespace game {

/// A level's kept best run: the replay of the attempt (with its `kept` line) and its runner track.
struct KeptRun {
    Replay replay;
    RunTrack track;
};

/// Where the best runs live: a pair of files per level in the persistent data folder, beside the
/// progress file ("BestRun-W0L03.replay" and "BestRun-W0L03.track"). Only levels whose scene name
/// is plain (`Replay::IsPlainLevelName`) have a pair, so a name never walks out of the folder.
namespace BestRunFiles {

inline constexpr const char* kFilePrefix = "BestRun-";
inline constexpr std::size_t kMaxReplayBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxTrackBytes = std::size_t{1} << 20;

/// Empty for a level name that cannot have a pair.
std::string ReplayPath(std::string_view level);
std::string TrackPath(std::string_view level);

/// The hash of the level file that `level` is built from now (`LevelFileReader::LevelFileHash`);
/// none when the assets hold no such file.
std::optional<uint64_t> CurrentLevelHash(std::string_view level);

struct LoadResult {
    std::optional<KeptRun> run;
    /// Why there is no run, naming the file; empty when there simply is none yet.
    std::string error;
};
/// Reads the pair of `level` (after the background writer has finished with it). A missing pair is
/// no error; a half pair, a damaged file, or a replay and a track of different runs are.
LoadResult Load(std::string_view level);

/// Queues both files of `run` (named by its replay's `kept` line) on the background writer.
/// False, with nothing queued, when the run names no plain level.
bool Save(const KeptRun& run);

}  // namespace BestRunFiles

}  // namespace game
