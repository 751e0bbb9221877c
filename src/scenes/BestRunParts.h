#pragma once

namespace game {

struct RunnerParts;

/// Adds to the main game scene being built what keeps, shows and plays back the best runs: the
/// recorder of the attempt, the ghost of the level's best run, and the playback of a watched run
/// with its note on the screen.
void BuildBestRunParts(const RunnerParts& runner);

}  // namespace game
