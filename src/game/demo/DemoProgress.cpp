/*
 * Resets the progress, then puts one prepared record into every level of the catalogue; the two
 * entry points differ only in the objectives. Without a data manager nothing happens.
 */
#include "game/demo/DemoProgress.h"

#include <memory>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/PlayerDynamicData.h"

namespace game::DemoProgress {

namespace {
void Prepare(bool objectives) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    // Must come first, or it would wipe what is set below.
    data->ResetProgress();
    data->GameDynamicData().CurrentPlayerData().SetSpeedUpPickupsHintWasShown();
    // The record is const, so all levels can share it; setting one level anew replaces its pointer
    // and leaves the others as they are.
    const auto record = std::make_shared<const LevelDynamicData>(true, 1.0f, objectives, objectives,
                                                                 objectives, kPreparedTime);
    for (int world = 0; world < data->NumberOfWorlds(); ++world)
        for (int level = 0; level < data->WorldStaticData(world).NumberOfLevels(); ++level) {
            data->SetLevelDynamicDataForCurrentPlayer(world, level, record);
            data->SetPresentedLevelDynamicDataForCurrentPlayer(world, level, record);
        }
}
}  // namespace

void UnlockAll() { Prepare(false); }
void CompleteAll() { Prepare(true); }

}  // namespace game::DemoProgress
