/*
 * Keeps one record per world, creates them on demand and adds up their counts. WorldData is the
 * accessor that grows the array; the counting methods pass over empty entries and treat an absent
 * array as zero. Copies are deep down to the world records, so changing a world in one copy leaves
 * the other alone.
 */
#include "game/data/PlayerDynamicData.h"

#include <cassert>

#include "game/data/ArrayHelpers.h"

namespace game {

PlayerDynamicData::PlayerDynamicData(const PlayerDynamicData& other)
    : _lastPlayedLevelNum(other._lastPlayedLevelNum),
      _lastPlayedWorldNum(other._lastPlayedWorldNum),
      _speedUpPickupsHintWasShown(other._speedUpPickupsHintWasShown),
      _lateColorSwitchHintWasShown(other._lateColorSwitchHintWasShown),
      _firstGameStart(other._firstGameStart) {
    // An absent array stays absent, and an empty entry stays empty at its index, since the index
    // is the world number.
    if (other._worlds) {
        _worlds.emplace();
        _worlds->reserve(other._worlds->size());
        for (const auto& world : *other._worlds) {
            _worlds->push_back(world ? std::make_unique<WorldDynamicData>(*world) : nullptr);
        }
    }
}

PlayerDynamicData& PlayerDynamicData::operator=(const PlayerDynamicData& other) {
    // The right side is a temporary, so this picks the move assignment and does not call itself;
    // the full copy exists before anything here is replaced.
    if (this != &other) *this = PlayerDynamicData(other);
    return *this;
}

WorldDynamicData& PlayerDynamicData::WorldData(int worldNum) {
    assert(worldNum >= 0);
    // World 2 needs an array of 3.
    ArrayHelpers::CreateOrEnlargeArray(_worlds, worldNum + 1);
    auto& entry = (*_worlds)[static_cast<std::size_t>(worldNum)];
    if (!entry) entry = std::make_unique<WorldDynamicData>();
    return *entry;
}

int PlayerDynamicData::NumberOfFinishedLevels() const {
    int count = 0;
    if (_worlds) {
        for (const auto& world : *_worlds) count += world ? world->NumberOfFinishedLevels() : 0;
    }
    return count;
}

int PlayerDynamicData::NumberOfCompletedObjectives() const {
    int count = 0;
    if (_worlds) {
        for (const auto& world : *_worlds) count += world ? world->NumberOfCompletedObjectives() : 0;
    }
    return count;
}

int PlayerDynamicData::NumberOfPresentedCompletedObjectives() const {
    int count = 0;
    if (_worlds) {
        for (const auto& world : *_worlds) count += world ? world->NumberOfPresentedCompletedObjectives() : 0;
    }
    return count;
}

int PlayerDynamicData::NumberOfFinishedLevelsInWorld(int worldNum) const {
    if (!_worlds || worldNum < 0 || static_cast<std::size_t>(worldNum) >= _worlds->size()) return 0;
    const auto& world = (*_worlds)[static_cast<std::size_t>(worldNum)];
    return world ? world->NumberOfFinishedLevels() : 0;
}

}  // namespace game
