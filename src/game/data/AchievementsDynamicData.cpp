/*
 * Looks up a percentage without building a std::string, as the map's comparator is transparent,
 * and never inserts.
 */
#include "game/data/AchievementsDynamicData.h"

namespace game {

float AchievementsDynamicData::operator[](std::string_view identifier) const {
    const auto found = _reportedAchievements.find(identifier);
    return found == _reportedAchievements.end() ? 0.0f : found->second;
}

}  // namespace game
