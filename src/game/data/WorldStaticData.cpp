/*
 * Holds a world's levels and name, taken over by move, and counts its tutorial levels by going
 * through all of them on each call, as no count is stored.
 */
#include "game/data/WorldStaticData.h"

#include <algorithm>

namespace game {

WorldStaticData::WorldStaticData(std::string name, std::vector<LevelStaticData> levels,
                                 bool isSpecialAndAlwaysUnlock)
    : _levels(std::move(levels)),
      _name(std::move(name)),
      _isSpecialAndAlwaysUnlock(isSpecialAndAlwaysUnlock) {}

int WorldStaticData::NumberOfTutorialLevels() const {
    return static_cast<int>(std::count_if(_levels.begin(), _levels.end(),
                                          [](const LevelStaticData& level) { return level.IsTutorial(); }));
}

}  // namespace game
