/*
 * Keeps two growing tables of immutable level records, the current and the presented ones. The
 * per-level getters and setters go through Entry, which sizes the table first, so merely asking
 * for a level can change the table. The counters read the tables as they stand and grow nothing.
 */
#include "game/data/WorldDynamicData.h"

#include <algorithm>
#include <cassert>

#include "game/data/ArrayHelpers.h"

namespace game {

std::shared_ptr<const LevelDynamicData>& WorldDynamicData::Entry(LevelArray& array, int levelNum) {
    assert(levelNum >= 0);
    // Level 3 gives a table of max(4, 20) = 20 entries, level 25 one of 26. The reference returned
    // points into the vector, so a later growth invalidates it.
    ArrayHelpers::CreateOrEnlargeArray(array, std::max(levelNum + 1, kDefaultNumberOfLevels));
    return (*array)[static_cast<std::size_t>(levelNum)];
}

std::shared_ptr<const LevelDynamicData> WorldDynamicData::LevelData(int levelNum) {
    auto& entry = Entry(_levelsData, levelNum);
    if (!entry) entry = std::make_shared<const LevelDynamicData>();
    return entry;
}

std::shared_ptr<const LevelDynamicData> WorldDynamicData::PresentedLevelData(int levelNum) {
    auto& entry = Entry(_presentedLevelsData, levelNum);
    if (!entry) entry = std::make_shared<const LevelDynamicData>();
    return entry;
}

void WorldDynamicData::SetLevelData(int levelNum, std::shared_ptr<const LevelDynamicData> data) {
    Entry(_levelsData, levelNum) = std::move(data);
}

void WorldDynamicData::SetPresentedLevelData(int levelNum, std::shared_ptr<const LevelDynamicData> data) {
    Entry(_presentedLevelsData, levelNum) = std::move(data);
}

int WorldDynamicData::FinishedIn(const LevelArray& array) {
    if (!array) return 0;
    // An empty entry counts as not finished.
    return static_cast<int>(std::count_if(array->begin(), array->end(), [](const auto& level) { return level && level->IsFinished(); }));
}

int WorldDynamicData::ObjectivesIn(const LevelArray& array) {
    int count = 0;
    if (array) {
        for (const auto& level : *array) count += level ? level->NumberOfCompletedObjectives() : 0;
    }
    return count;
}

}  // namespace game
