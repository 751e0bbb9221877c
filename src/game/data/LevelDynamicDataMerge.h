#pragma once

#include <memory>

#include "game/data/LevelDynamicData.h"

namespace game {

/// The best of two records of one level: each objective won in either; the smaller time of the
/// finished ones (0 when neither is finished); the larger progress; finished when either is.
std::shared_ptr<const LevelDynamicData> MergeLevelDynamicData(const LevelDynamicData& first, const LevelDynamicData& second);

}  // namespace game
