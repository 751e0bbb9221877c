/*
 * Walks the cloud copy's players, worlds and levels and folds each entry that is present into the
 * local record at the same index. Absent arrays and empty entries are skipped, so they neither
 * clear nor create anything locally.
 */
#include "game/data/CloudProgressMerge.h"

#include "game/data/LevelDynamicDataMerge.h"

namespace game {

namespace {

using LevelArray = WorldDynamicData::LevelArray;

// The flag selects which of the two record arrays is read and written; it must match the array
// passed as `cloud`.
void MergeLevels(WorldDynamicData& local, const LevelArray& cloud, bool presented) {
    if (!cloud) return;
    for (std::size_t i = 0; i < cloud->size(); ++i) {
        const auto& theirs = (*cloud)[i];
        if (!theirs) continue;
        const int levelNum = static_cast<int>(i);
        const auto mine = presented ? local.PresentedLevelData(levelNum) : local.LevelData(levelNum);
        // The merge yields a new record that replaces the local one, rather than editing it in
        // place.
        auto merged = MergeLevelDynamicData(*mine, *theirs);
        if (presented)
            local.SetPresentedLevelData(levelNum, std::move(merged));
        else
            local.SetLevelData(levelNum, std::move(merged));
    }
}

}  // namespace

void MergeCloudProgress(GameDynamicData& local, const GameDynamicData& cloud) {
    const auto& players = cloud.PlayersArray();
    if (!players) return;
    for (std::size_t p = 0; p < players->size(); ++p) {
        const PlayerDynamicData* theirs = (*players)[p].get();
        if (!theirs) continue;
        PlayerDynamicData& mine = local.PlayerData(static_cast<int>(p));
        // Marks are only ever set here, so one missing in the cloud leaves the local one alone.
        if (theirs->SpeedUpPickupsHintWasShown()) mine.SetSpeedUpPickupsHintWasShown();
        if (theirs->LateColorSwitchHintWasShown()) mine.SetLateColorSwitchHintWasShown();
        const auto& worlds = theirs->WorldsArray();
        // Comes after the hint marks, so a player without worlds still passes those on.
        if (!worlds) continue;
        for (std::size_t w = 0; w < worlds->size(); ++w) {
            const WorldDynamicData* world = (*worlds)[w].get();
            if (!world) continue;
            WorldDynamicData& target = mine.WorldData(static_cast<int>(w));
            MergeLevels(target, world->LevelsDataArray(), false);
            MergeLevels(target, world->PresentedLevelsDataArray(), true);
            if (world->UnlockWasShown()) target.MarkUnlockWasShown();
        }
    }
}

}  // namespace game
