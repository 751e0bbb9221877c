#include "game/data/LevelDynamicDataMerge.h"

#include <algorithm>

namespace game {

std::shared_ptr<const LevelDynamicData> MergeLevelDynamicData(const LevelDynamicData& first, const LevelDynamicData& second) {
    using ObjectiveEnum = LevelDynamicData::ObjectiveEnum;
    const auto either = [&](ObjectiveEnum objective) { return first.Objective(objective) || second.Objective(objective); };
    float time = 0.0f;
    if (first.IsFinished() && second.IsFinished()) {
        time = std::min(first.Time(), second.Time());
    } else if (first.IsFinished()) {
        time = first.Time();
    } else if (second.IsFinished()) {
        time = second.Time();
    }
    return std::make_shared<const LevelDynamicData>(first.IsFinished() || second.IsFinished(),
                                                    std::max(first.Progress(), second.Progress()),
                                                    either(ObjectiveEnum::Coins), either(ObjectiveEnum::Crystals),
                                                    either(ObjectiveEnum::NoColorSwitch), time);
}

}  // namespace game
