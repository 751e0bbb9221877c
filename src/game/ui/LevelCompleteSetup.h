#pragma once

#include <memory>

#include "game/data/LevelDynamicData.h"

namespace game {

/// The finished attempt handed to the level-complete screen: its raw figures and the level's
/// record from before the attempt. The values belong to the application and outlive scene loads.
class LevelCompleteSetup {
public:
    static void Setup(int worldNum, int levelNum, float time, int pickedCoinsCount, int totalCoins,
                      int pickedCrystalsCount, int totalCrystals,
                      std::shared_ptr<const LevelDynamicData> old);

    static bool IsSet();
    /// Called when the screen that read the hand-over goes away, so that opening it again without
    /// a new finish is noticed.
    static void ClearIsSet();
    static int WorldNum();
    static int LevelNum();
    static float Time();
    static int PickedCoinsCount();
    static int TotalCoins();
    static int PickedCrystalsCount();
    static int TotalCrystals();
    static std::shared_ptr<const LevelDynamicData> OldLevelDynamicData();
};

}  // namespace game
