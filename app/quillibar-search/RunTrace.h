#pragma once

#include <cstdint>
#include <cstdio>

#include "game/level/LevelDescription.h"
#include "game/level/Replay.h"

namespace search {

/// Plays a replay once and prints what the runner did, one line per event (press, colour,
/// landing, kick, pickup, death) and a position line every `every` frames: the designer's view
/// of a run when a level or a replay needs fixing.
class RunTrace {
public:
    static void Print(const game::LevelDescription& level, const game::Replay& replay, const std::string& dataDir,
                      float maxSeconds, int every, std::FILE* out);
};

}  // namespace search
