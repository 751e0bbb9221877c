#pragma once

#include "game/data/GameDynamicData.h"

namespace game {

/// Folds a cloud copy of the progress into the local records, level by level: each level's
/// current and presented records become the merge of both (objectives or-ed, the better finished
/// time, the larger progress, finished when either is), and the world unlock and hint marks are
/// or-ed. The local last-played level and current player stay. So a cloud copy never takes back
/// what this device recorded, and one that is behind changes nothing.
void MergeCloudProgress(GameDynamicData& local, const GameDynamicData& cloud);

}  // namespace game
