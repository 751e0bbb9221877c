#include "game/data/LevelDynamicDataMerge.h"

#include <algorithm>

namespace game {

std::shared_ptr<const LevelDynamicData> MergeLevelDynamicData(const LevelDynamicData& first, const LevelDynamicData& second) {
    using ObjectiveEnum = LevelDynamicData::ObjectiveEnum;
    const auto either = [&](ObjectiveEnum objective) { return first.Objective(objective) || second.Objective(objective); };
    // A finish stored without a usable time (not finite, or not above 0) counts as a finish without
    // a best time, so that the next real time replaces it instead of losing to it for ever.
    float time = 0.0f;
    if (first.HasBestTime() && second.HasBestTime()) {
        time = std::min(first.Time(), second.Time());
    } else if (first.HasBestTime()) {
        time = first.Time();
    } else if (second.HasBestTime()) {
        time = second.Time();
    }
    return std::make_shared<const LevelDynamicData>(first.IsFinished() || second.IsFinished(),
                                                    std::max(first.Progress(), second.Progress()),
                                                    either(ObjectiveEnum::Coins), either(ObjectiveEnum::Crystals),
                                                    either(ObjectiveEnum::NoColorSwitch), time);
}

}  // namespace game
