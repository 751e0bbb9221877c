/*
 * Carries one attempt's figures between scenes as a single record in the application's statics.
 * Setup replaces the record, the getters read it, and ClearIsSet lowers the flag but leaves the
 * figures readable. Before the first Setup the getters give zeros and a null old record, so IsSet
 * tells a real result from an empty one.
 */
#include "game/ui/LevelCompleteSetup.h"

#include "platform/core/Application.h"

namespace game {

namespace {
struct Values {
    bool isSet = false;
    int worldNum = 0;
    int levelNum = 0;
    float time = 0.0f;
    int pickedCoinsCount = 0;
    int totalCoins = 0;
    int pickedCrystalsCount = 0;
    int totalCrystals = 0;
    std::shared_ptr<const LevelDynamicData> old;
};
Values& Stored() { return platform::Application::Current().Statics<Values>(); }
}  // namespace

void LevelCompleteSetup::Setup(int worldNum, int levelNum, float time, int pickedCoinsCount, int totalCoins,
                               int pickedCrystalsCount, int totalCrystals,
                               std::shared_ptr<const LevelDynamicData> old) {
    // Filled by position, so the order must match the fields of Values; two swapped int arguments
    // would still compile.
    Stored() = {
        true,          worldNum,      levelNum, time, pickedCoinsCount, totalCoins, pickedCrystalsCount,
        totalCrystals, std::move(old)};
}

bool LevelCompleteSetup::IsSet() { return Stored().isSet; }
void LevelCompleteSetup::ClearIsSet() { Stored().isSet = false; }
int LevelCompleteSetup::WorldNum() { return Stored().worldNum; }
int LevelCompleteSetup::LevelNum() { return Stored().levelNum; }
float LevelCompleteSetup::Time() { return Stored().time; }
int LevelCompleteSetup::PickedCoinsCount() { return Stored().pickedCoinsCount; }
int LevelCompleteSetup::TotalCoins() { return Stored().totalCoins; }
int LevelCompleteSetup::PickedCrystalsCount() { return Stored().pickedCrystalsCount; }
int LevelCompleteSetup::TotalCrystals() { return Stored().totalCrystals; }
// The returned pointer shares ownership, so a caller's record survives the next Setup.
std::shared_ptr<const LevelDynamicData> LevelCompleteSetup::OldLevelDynamicData() { return Stored().old; }

}  // namespace game
