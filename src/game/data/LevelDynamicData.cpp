/*
 * Builds changed copies of a level's progress record, and compares and hashes such records. The
 * functions that change something copy the record they are given, alter the copy and return it as
 * shared and const, so a holder of the old pointer sees no change. Equality and hash both branch
 * on the finished flag and must go by the same fields, or equal records could get different
 * hashes.
 */
#include "game/data/LevelDynamicData.h"

#include <bit>

namespace game {
namespace {

// The hash .NET gives a float: its bits, with both zeros alike.
int32_t FloatHash(float value) { return value == 0.0f ? 0 : std::bit_cast<int32_t>(value); }

}  // namespace

// The flags go in as coins, crystals, noColorSwitch because Objective() uses the enum value (0, 1,
// 2) as the index.
LevelDynamicData::LevelDynamicData(bool finished, float progress, bool coins, bool crystals, bool noColorSwitch, float time)
    : _objectives{coins, crystals, noColorSwitch}, _progress(progress), _time(time), _finished(finished) {}

int LevelDynamicData::NumberOfCompletedObjectives() const {
    int count = 0;
    for (const bool done : _objectives) count += done ? 1 : 0;
    return count;
}

bool LevelDynamicData::CanCompleteNoColorSwitchObjective() const {
    return Objective(ObjectiveEnum::Coins) && Objective(ObjectiveEnum::Crystals) && _finished;
}

std::shared_ptr<const LevelDynamicData> LevelDynamicData::LevelDynamicDataWithFinished(const LevelDynamicData& data,
                                                                                       bool finished) {
    auto copy = std::make_shared<LevelDynamicData>(data);
    copy->_finished = finished;
    return copy;
}

// The new progress replaces the old even when it is smaller; MergeLevelDynamicData is what keeps
// the larger of two.
std::shared_ptr<const LevelDynamicData> LevelDynamicData::LevelDynamicDataWithProgressAndFinished(
    const LevelDynamicData& data, float progress, bool finished) {
    auto copy = std::make_shared<LevelDynamicData>(data);
    copy->_progress = progress;
    copy->_finished = finished;
    return copy;
}

std::shared_ptr<const LevelDynamicData> LevelDynamicData::LevelDynamicDataWithCoinsObjective(const LevelDynamicData& data,
                                                                                             bool done) {
    auto copy = std::make_shared<LevelDynamicData>(data);
    copy->_objectives[static_cast<std::size_t>(ObjectiveEnum::Coins)] = done;
    return copy;
}

std::shared_ptr<const LevelDynamicData> LevelDynamicData::LevelDynamicDataWithCrystalsObjective(
    const LevelDynamicData& data, bool done) {
    auto copy = std::make_shared<LevelDynamicData>(data);
    copy->_objectives[static_cast<std::size_t>(ObjectiveEnum::Crystals)] = done;
    return copy;
}

std::shared_ptr<const LevelDynamicData> LevelDynamicData::LevelDynamicDataWithNoColorSwitchObjective(
    const LevelDynamicData& data, bool done) {
    auto copy = std::make_shared<LevelDynamicData>(data);
    copy->_objectives[static_cast<std::size_t>(ObjectiveEnum::NoColorSwitch)] = done;
    return copy;
}

bool LevelDynamicData::Equals(const LevelDynamicData* other) const {
    if (!other || _finished != other->_finished) return false;
    if (!_finished) return _progress == other->_progress;
    return _time == other->_time && _objectives == other->_objectives;
}

int32_t LevelDynamicData::GetHashCode() const {
    if (!_finished) return FloatHash(_progress);
    int32_t hash = FloatHash(_time);
    // With coins and crystals won, 1 ^ 1 ^ 0 leaves the time's hash as it was, so the flags only
    // show whether an odd number of them is set. Equals still tells such records apart by
    // comparing the flags.
    for (const bool done : _objectives) hash ^= done ? 1 : 0;
    return hash;
}

}  // namespace game
