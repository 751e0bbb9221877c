/*
 * Decides whether a one-time hint is due by combining a flag in the current player's data with the
 * record of the level about to start. The ShouldShow queries change nothing, so a hint stays due
 * until the matching WasShown call sets its flag.
 */
#include "game/menus/HintsManager.h"

#include "game/data/GameDataManager.h"

namespace game {

namespace {

// The level's current record, or none for a level outside the catalogue or a tutorial level.
std::shared_ptr<const LevelDynamicData> RecordOfPlayableLevel(GameDataManager& data, int worldNum,
                                                              int levelNum) {
    // The world is checked before its level count is read, and both before the level itself. With
    // 3 worlds, 0 to 2 pass and 3 gives null.
    if (worldNum < 0 || worldNum >= data.NumberOfWorlds()) return nullptr;
    if (levelNum < 0 || levelNum >= data.WorldStaticData(worldNum).NumberOfLevels()) return nullptr;
    if (data.LevelStaticData(worldNum, levelNum).IsTutorial()) return nullptr;
    return data.LevelDynamicDataForCurrentPlayer(worldNum, levelNum);
}

}  // namespace

bool HintsManager::ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    // A hint already shown ends the query before the level is looked up.
    if (!data || data->GameDynamicData().CurrentPlayerData().SpeedUpPickupsHintWasShown()) return false;
    auto record = RecordOfPlayableLevel(*data, worldNum, levelNum);
    // A null record counts as not due.
    return record && record->NumberOfCompletedObjectives() >= 1;
}

void HintsManager::SpeedUpPickupsHintWasShown() {
    if (GameDataManager* data = GameDataManager::Instance())
        data->GameDynamicData().CurrentPlayerData().SetSpeedUpPickupsHintWasShown();
}

bool HintsManager::ShouldShowLateColorSwitchHint(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || data->GameDynamicData().CurrentPlayerData().LateColorSwitchHintWasShown()) return false;
    auto record = RecordOfPlayableLevel(*data, worldNum, levelNum);
    return record && record->AllObjectivesCompleted();
}

void HintsManager::LateColorSwitchHintWasShown() {
    if (GameDataManager* data = GameDataManager::Instance())
        data->GameDynamicData().CurrentPlayerData().SetLateColorSwitchHintWasShown();
}

}  // namespace game
