/*
 * Tests a fixed table of conditions against the progress records and the catalogue, and sends
 * those that hold to the Game Center manager. The world conditions first pass through
 * PlayableWorld. They then either compare a total for the world or let EveryLevel apply a
 * predicate to its levels, while Somewhere looks for a single matching level in the whole
 * catalogue. The records are passed as non-const because looking one up may create it.
 */
#include "game/data/AchievementsManager.h"

#include <functional>

#include "game/applekit/GameCenterManager.h"
#include "game/data/AchievementsDynamicData.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"

namespace game::AchievementsManager {

namespace {

using ObjectiveEnum = LevelDynamicData::ObjectiveEnum;

// The world's catalogue entry when it exists and has a level that is no tutorial.
const WorldStaticData* PlayableWorld(const GameStaticData& catalogue, int worldNum) {
    const auto& worlds = catalogue.Worlds();
    if (worldNum < 0 || worldNum >= static_cast<int>(worlds.size())) return nullptr;
    const WorldStaticData& world = worlds[static_cast<std::size_t>(worldNum)];
    // A world of tutorials only gives null as well. Without that, EveryLevel would skip all its
    // levels and answer true.
    return world.NumberOfLevels() - world.NumberOfTutorialLevels() > 0 ? &world : nullptr;
}

// Stops at the first level that fails the predicate. It answers true when there was nothing to
// test, so callers must rule out such a world with PlayableWorld first.
bool EveryLevel(GameDynamicData& records, const WorldStaticData& world, int worldNum,
                const std::function<bool(const LevelDynamicData&, const LevelStaticData&)>& holds) {
    WorldDynamicData& data = records.CurrentPlayerData().WorldData(worldNum);
    for (int levelNum = 0; levelNum < world.NumberOfLevels(); ++levelNum) {
        const LevelStaticData& level = world.Levels()[static_cast<std::size_t>(levelNum)];
        if (level.IsTutorial()) continue;
        if (!holds(*data.LevelData(levelNum), level)) return false;
    }
    return true;
}

// The finished test comes first, so the time of an unfinished record never counts. A time equal to
// the gold limit is still gold.
bool Gold(const LevelDynamicData& record, const LevelStaticData& level) {
    return record.IsFinished() && record.Time() <= level.TimeForGoldMedal();
}

// Compares the world's total with three objectives per level that is no tutorial, without visiting
// the levels. A world of 12 levels with 2 tutorials needs (12 - 2) * 3 = 30.
bool AllObjectives(GameDynamicData& records, const GameStaticData& catalogue, int worldNum) {
    const WorldStaticData* world = PlayableWorld(catalogue, worldNum);
    if (!world) return false;
    return records.CurrentPlayerData().WorldData(worldNum).NumberOfCompletedObjectives() >=
           (world->NumberOfLevels() - world->NumberOfTutorialLevels()) * 3;
}

// Tests one kind of objective on each level, so a surplus of another kind cannot make up for a
// missing one, as it could in a plain total.
bool AllOf(GameDynamicData& records, const GameStaticData& catalogue, int worldNum, ObjectiveEnum objective) {
    const WorldStaticData* world = PlayableWorld(catalogue, worldNum);
    return world && EveryLevel(records, *world, worldNum,
                               [objective](const LevelDynamicData& record, const LevelStaticData&) {
                                   return record.Objective(objective);
                               });
}

bool AllGold(GameDynamicData& records, const GameStaticData& catalogue, int worldNum) {
    const WorldStaticData* world = PlayableWorld(catalogue, worldNum);
    return world && EveryLevel(records, *world, worldNum, Gold);
}

int FinishedLevels(GameDynamicData& records, int worldNum) {
    return records.CurrentPlayerData().NumberOfFinishedLevelsInWorld(worldNum);
}

// The division rounds down, so 25 levels need 12 finished. Tutorials are part of the level count
// here, unlike in AllObjectives.
bool FinishedHalf(GameDynamicData& records, const GameStaticData& catalogue, int worldNum) {
    const WorldStaticData* world = PlayableWorld(catalogue, worldNum);
    return world && FinishedLevels(records, worldNum) >= world->NumberOfLevels() / 2;
}

// Measured against the full level count, tutorials included.
bool FinishedAll(GameDynamicData& records, const GameStaticData& catalogue, int worldNum) {
    const WorldStaticData* world = PlayableWorld(catalogue, worldNum);
    return world && FinishedLevels(records, worldNum) >= world->NumberOfLevels();
}

// Needs no PlayableWorld check: a world without suitable levels just adds no match, and an empty
// catalogue gives false. The search ends at the first hit.
bool Somewhere(GameDynamicData& records, const GameStaticData& catalogue,
               const std::function<bool(const LevelDynamicData&, const LevelStaticData&)>& holds) {
    const auto& worlds = catalogue.Worlds();
    for (int w = 0; w < static_cast<int>(worlds.size()); ++w) {
        const WorldStaticData& world = worlds[static_cast<std::size_t>(w)];
        for (int l = 0; l < world.NumberOfLevels(); ++l) {
            const LevelStaticData& level = world.Levels()[static_cast<std::size_t>(l)];
            if (level.IsTutorial()) continue;
            if (holds(*records.CurrentPlayerData().WorldData(w).LevelData(l), level)) return true;
        }
    }
    return false;
}

}  // namespace

void CheckAndReportNewAchievements(GameDynamicData& records, const GameStaticData& catalogue) {
    GameCenterManager* center = GameCenterManager::Instance();
    if (!center) return;
    // Rebuilt from the manager's last loaded list at each call. If no list was loaded it stays
    // empty and every condition is evaluated.
    AchievementsDynamicData known;
    if (const auto& loaded = center->LastLoadedAchievements())
        for (const Achievement& achievement : *loaded)
            known.SetAchievementProgress(achievement.Identifier(), achievement.PercentComplete());

    using Condition = std::function<bool()>;
    // The conditions are lambdas so that each runs only when the loop below reaches it and needs
    // it. They capture the parameters by reference, so the table must not outlive this call.
    const std::pair<const char*, Condition> table[] = {
        {kCompleteAllObjectivesInWorld0AchievementID, [&] { return AllObjectives(records, catalogue, 0); }},
        {kCollectAllCoinsInWorld0AchievementID,
         [&] { return AllOf(records, catalogue, 0, ObjectiveEnum::Coins); }},
        {kCollectAllCrystalsInWorld0AchievementID,
         [&] { return AllOf(records, catalogue, 0, ObjectiveEnum::Crystals); }},
        {k3StarsEverywhereInWorld0AchievementID, [&] { return AllGold(records, catalogue, 0); }},
        {kFinishHalfOfWorld0AchievementID, [&] { return FinishedHalf(records, catalogue, 0); }},
        {kFinishTheWorld0AchievementID, [&] { return FinishedAll(records, catalogue, 0); }},
        {kCompleteAllObjectivesInWorld1AchievementID, [&] { return AllObjectives(records, catalogue, 1); }},
        {kCollectAllCoinsInWorld1AchievementID,
         [&] { return AllOf(records, catalogue, 1, ObjectiveEnum::Coins); }},
        {kCollectAllCrystalsInWorld1AchievementID,
         [&] { return AllOf(records, catalogue, 1, ObjectiveEnum::Crystals); }},
        {k3StarsEverywhereInWorld1AchievementID, [&] { return AllGold(records, catalogue, 1); }},
        {kFinishTheWorld1AchievementID, [&] { return FinishedAll(records, catalogue, 1); }},
        {kCompleteAllObjectivesSomewhereAchievementID,
         [&] {
             // All three objectives must be set in the same level's record; having them spread
             // over several levels does not count.
             return Somewhere(records, catalogue, [](const LevelDynamicData& record, const LevelStaticData&) {
                 return record.Objective(ObjectiveEnum::Coins) && record.Objective(ObjectiveEnum::Crystals) &&
                        record.Objective(ObjectiveEnum::NoColorSwitch);
             });
         }},
        {k3StarsSomewhereAchievementID, [&] { return Somewhere(records, catalogue, Gold); }},
    };
    for (const auto& [id, holds] : table) {
        // The known percentage is tested first, which spares the walk over the levels for an
        // achievement already complete.
        if (known[id] >= 100.0f || !holds()) continue;
        center->ReportAchievement(id, 100.0f);
        known.SetAchievementProgress(id, 100.0f);
    }
    // Requested even when nothing was reported. This call no longer uses the answer; a later check
    // reads it through LastLoadedAchievements.
    center->LoadAchievements();
}

void ResetAchievements() {
    // Removed whether or not there is a Game Center manager; only the service's reset depends on
    // one.
    platform::BackgroundWriter::Current().Remove(platform::DataPaths::PersistentDataPath() + "/" +
                                                 kAchievementsDynamicDataFileName);
    if (GameCenterManager* center = GameCenterManager::Instance()) center->ResetAchievements();
}

}  // namespace game::AchievementsManager
