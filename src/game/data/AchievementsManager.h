#pragma once

#include "game/data/GameDynamicData.h"
#include "game/data/GameStaticData.h"

namespace game {

/// The thirteen achievements, earned from the progress records and reported at 100 percent to
/// the games service through the Game Center manager. What the service already holds is the
/// only known progress (none on this platform), so every condition that holds is reported again
/// at each check; the service keeps the first unlock.
///
/// A world that is not in the catalogue, or has no levels that are not tutorials, earns none of
/// its achievements.
namespace AchievementsManager {

inline constexpr const char* kCompleteAllObjectivesInWorld0AchievementID = "CompleteAllObjectivesEverywhere";
inline constexpr const char* kCollectAllCoinsInWorld0AchievementID = "CollectAllCoinsEverywhere";
inline constexpr const char* kCollectAllCrystalsInWorld0AchievementID = "CollectAllCrystalsEverywhere";
inline constexpr const char* k3StarsEverywhereInWorld0AchievementID = "3StarsEverywhere";
inline constexpr const char* kFinishHalfOfWorld0AchievementID = "FinishHalfTheLevels";
inline constexpr const char* kFinishTheWorld0AchievementID = "FinishTheGame";
inline constexpr const char* kCompleteAllObjectivesInWorld1AchievementID = "CompleteAllObjectivesWorld1";
inline constexpr const char* kCollectAllCoinsInWorld1AchievementID = "CollectAllCoinsWorld1";
inline constexpr const char* kCollectAllCrystalsInWorld1AchievementID = "CollectAllCrystalsWorld1";
inline constexpr const char* k3StarsEverywhereInWorld1AchievementID = "3StarsEverywhereWorld1";
inline constexpr const char* kFinishTheWorld1AchievementID = "FinishWorld1";
inline constexpr const char* kCompleteAllObjectivesSomewhereAchievementID = "CompleteAllObjectivesSomewhere";
inline constexpr const char* k3StarsSomewhereAchievementID = "3StarsSomewhere";
inline constexpr const char* kAchievementsDynamicDataFileName = "Achievements.dat";
inline constexpr const char* kAchievementsDynamicDataKey = "AchievementsDynamicData";

/// Evaluates every achievement not yet at 100 percent and reports those whose condition holds,
/// then asks for the service's list again. Reads the current records, creating missing ones.
void CheckAndReportNewAchievements(GameDynamicData& records, const GameStaticData& catalogue);
/// Deletes "Achievements.dat" (through the background writer) and resets the achievements in
/// the games service.
void ResetAchievements();

}  // namespace AchievementsManager

}  // namespace game
