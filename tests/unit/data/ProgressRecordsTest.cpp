/*
 * Checks the in-memory progress records, from a single level up to the whole game, plus the merge
 * of two level records and the achievement table. Level records are built once and then replaced
 * by changed copies, while world, player and game objects grow their arrays as entries are asked
 * for. The tests follow that growth through exact array sizes, because those sizes also end up in
 * saved files. Counts are summed upward from levels to worlds to the player, separately for the
 * stored and the presented arrays. No state passes between tests; each one builds its own records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "game/data/AchievementsDynamicData.h"
#include "game/data/ArrayHelpers.h"
#include "game/data/GameDynamicData.h"
#include "game/data/LevelDynamicDataMerge.h"

namespace game {
namespace {

using ObjectiveEnum = LevelDynamicData::ObjectiveEnum;
using Level = LevelDynamicData;

// The pointer is to a const record, so a test that needs a changed level has to store a new one.
// The three flags come in the order coins, crystals, no colour switch, the same as in the
// constructor.
std::shared_ptr<const Level> Make(bool finished, float progress, bool coins, bool crystals, bool noSwitch, float time) {
    return std::make_shared<const Level>(finished, progress, coins, crystals, noSwitch, time);
}

TEST(LevelDynamicDataTest, ConstructorOrdersFlagsAndCountsThem) {
    // The flags true, false, true give two completed objectives with the gap in the middle, so
    // swapping crystals with either neighbour fails the checks below.
    const Level level(true, 0.5f, true, false, true, 12.0f);
    EXPECT_TRUE(level.IsFinished());
    EXPECT_FLOAT_EQ(level.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(level.Time(), 12.0f);
    EXPECT_TRUE(level.Objective(ObjectiveEnum::Coins));
    EXPECT_FALSE(level.Objective(ObjectiveEnum::Crystals));
    EXPECT_TRUE(level.Objective(ObjectiveEnum::NoColorSwitch));
    EXPECT_EQ(level.NumberOfCompletedObjectives(), 2);
    EXPECT_FALSE(level.AllObjectivesCompleted());
    // All three flags are needed here: the record above has two of three and must answer false.
    EXPECT_TRUE(Level(true, 1, true, true, true, 3).AllObjectivesCompleted());

    // A default record must read as never played, since the arrays further down hand out such
    // records for levels that were not stored before.
    const Level empty;
    EXPECT_FALSE(empty.IsFinished());
    EXPECT_EQ(empty.Progress(), 0.0f);
    EXPECT_EQ(empty.Time(), 0.0f);
    EXPECT_EQ(empty.NumberOfCompletedObjectives(), 0);
}

// The no-switch flag is false in all four records, so the answer depends on the other values. The
// first has finish, coins and crystals together; each of the others drops exactly one of them and
// must turn the answer to false.
TEST(LevelDynamicDataTest, NoColorSwitchNeedsCoinsCrystalsAndFinish) {
    EXPECT_TRUE(Level(true, 1, true, true, false, 5).CanCompleteNoColorSwitchObjective());
    EXPECT_FALSE(Level(false, 1, true, true, false, 0).CanCompleteNoColorSwitchObjective());
    EXPECT_FALSE(Level(true, 1, true, false, false, 5).CanCompleteNoColorSwitchObjective());
    EXPECT_FALSE(Level(true, 1, false, true, false, 5).CanCompleteNoColorSwitchObjective());
}

TEST(LevelDynamicDataTest, CopiesReplaceOneThingAndLeaveTheOriginal) {
    // Starts with crystals as the only objective. A copy that loses the other flags, or changes
    // the wrong one, then shows up in the counts.
    const Level original(false, 0.25f, false, true, false, 0.0f);
    const auto finished = Level::LevelDynamicDataWithFinished(original, true);
    EXPECT_TRUE(finished->IsFinished());
    EXPECT_FLOAT_EQ(finished->Progress(), 0.25f);
    EXPECT_TRUE(finished->Objective(ObjectiveEnum::Crystals));
    EXPECT_FALSE(original.IsFinished());

    // Progress and finish change in one call here, whereas the finished copy above keeps the old
    // progress of 0.25.
    const auto progressed = Level::LevelDynamicDataWithProgressAndFinished(original, 0.75f, true);
    EXPECT_FLOAT_EQ(progressed->Progress(), 0.75f);
    EXPECT_TRUE(progressed->IsFinished());

    // Each copy starts from the same original with one objective: setting coins gives 2, clearing
    // crystals gives 0, and setting no switch leaves crystals standing. The final count of 1 shows
    // that none of the calls wrote to the original.
    const auto coins = Level::LevelDynamicDataWithCoinsObjective(original, true);
    const auto crystals = Level::LevelDynamicDataWithCrystalsObjective(original, false);
    const auto noSwitch = Level::LevelDynamicDataWithNoColorSwitchObjective(original, true);
    EXPECT_EQ(coins->NumberOfCompletedObjectives(), 2);
    EXPECT_EQ(crystals->NumberOfCompletedObjectives(), 0);
    EXPECT_TRUE(noSwitch->Objective(ObjectiveEnum::NoColorSwitch));
    EXPECT_TRUE(noSwitch->Objective(ObjectiveEnum::Crystals));
    EXPECT_EQ(original.NumberOfCompletedObjectives(), 1);
}

// Equality depends on the state. Unfinished records compare by progress alone, so flags and time
// may differ. Finished ones compare by time and objectives, so a progress of 1 against 0.2 still
// counts as equal. A finished and an unfinished record are never equal, even with the same
// numbers.
TEST(LevelDynamicDataTest, EqualsComparesWhatMattersForTheState) {
    struct Case {
        const char* name;
        Level a, b;
        bool equal;
    };
    const Case cases[] = {
        {"unfinished, same progress, other objectives and time", {false, 0.5f, true, false, false, 3}, {false, 0.5f, false, true, true, 9}, true},
        {"unfinished, other progress", {false, 0.5f, false, false, false, 0}, {false, 0.6f, false, false, false, 0}, false},
        {"finished, same time and objectives, other progress", {true, 1, true, false, true, 7}, {true, 0.2f, true, false, true, 7}, true},
        {"finished, other time", {true, 1, true, false, true, 7}, {true, 1, true, false, true, 8}, false},
        {"finished, other objective", {true, 1, true, false, true, 7}, {true, 1, true, true, true, 7}, false},
        {"finished against unfinished", {true, 1, false, false, false, 0}, {false, 1, false, false, false, 0}, false},
    };
    // Both directions are checked because equality must be symmetric. Hashes are compared only for
    // equal pairs: equal records must share a hash, while unequal ones are allowed to collide.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Equals(&c.b), c.equal) << c.name;
        EXPECT_EQ(c.b.Equals(&c.a), c.equal) << c.name;
        if (c.equal) {
            EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.name;
        }
    }
    EXPECT_FALSE(Level().Equals(nullptr));
    // 0.0f and -0.0f compare equal but have different bits, so a hash taken straight from the bits
    // would break the rule that equal records hash alike.
    EXPECT_EQ(Level(false, 0.0f, false, false, false, 0).GetHashCode(), Level(false, -0.0f, false, false, false, 0).GetHashCode());
    // Finished: the time's hash with the flags xor-ed in, so flags move it.
    EXPECT_NE(Level(true, 1, true, false, false, 7).GetHashCode(), Level(true, 1, false, false, false, 7).GetHashCode());
}

// Merging takes the larger progress, the union of the objectives and the smallest usable time of
// the finished records. A record counts as finished if either input is. An unfinished record never
// supplies a time: with times 3 and 0 and no finish, the result is 0, not 3.
TEST(LevelDynamicDataMergeTest, KeepsTheBestOfBoth) {
    struct Case {
        const char* name;
        Level a, b;
        Level expected;  // compared field by field
    };
    // The unusable times are NaN, infinity, zero and negative numbers. Zero and -5 need care,
    // because a plain minimum would prefer them to a real time of 31.
    const Case cases[] = {
        {"both finished: the smaller time", {true, 1, false, false, false, 50}, {true, 1, false, false, false, 42}, {true, 1, false, false, false, 42}},
        {"one finished: its time, the larger progress", {true, 1, false, false, false, 50}, {false, 0.4f, false, false, false, 0}, {true, 1, false, false, false, 50}},
        {"the other finished", {false, 0.4f, false, false, false, 0}, {true, 0.9f, false, false, false, 30}, {true, 0.9f, false, false, false, 30}},
        {"neither finished: time 0, larger progress", {false, 0.4f, false, false, false, 3}, {false, 0.7f, false, false, false, 0}, {false, 0.7f, false, false, false, 0}},
        {"objectives of either", {true, 1, true, false, false, 9}, {true, 1, false, true, true, 9}, {true, 1, true, true, true, 9}},
        {"an objective only the unfinished one has", {true, 1, false, false, false, 9}, {false, 0.5f, true, false, false, 0}, {true, 1, true, false, false, 9}},
        // A stored finish without a usable time has no best time: a real finish replaces it.
        {"a NaN time gives way", {true, 1, false, false, false, std::numeric_limits<float>::quiet_NaN()}, {true, 1, false, false, false, 31}, {true, 1, false, false, false, 31}},
        {"an infinite time gives way", {true, 1, false, false, false, std::numeric_limits<float>::infinity()}, {true, 1, false, false, false, 31}, {true, 1, false, false, false, 31}},
        {"a time of 0 gives way", {true, 1, false, false, false, 0}, {true, 1, false, false, false, 31}, {true, 1, false, false, false, 31}},
        {"a negative time gives way", {true, 1, false, false, false, -5}, {true, 1, false, false, false, 31}, {true, 1, false, false, false, 31}},
        {"neither has a time: finished with none", {true, 1, false, false, false, -5}, {false, 0.5f, false, false, false, 0}, {true, 1, false, false, false, 0}},
    };
    for (const Case& c : cases) {
        // Running each case both ways round shows that the result does not depend on which record
        // is passed first.
        for (const bool swapped : {false, true}) {
            const auto merged = swapped ? MergeLevelDynamicData(c.b, c.a) : MergeLevelDynamicData(c.a, c.b);
            // Equals would not do here, since it ignores progress on finished records and time and
            // objectives on unfinished ones. A NaN that leaked into the merged time fails as well,
            // because EXPECT_FLOAT_EQ never accepts NaN.
            EXPECT_EQ(merged->IsFinished(), c.expected.IsFinished()) << c.name;
            EXPECT_FLOAT_EQ(merged->Progress(), c.expected.Progress()) << c.name;
            EXPECT_FLOAT_EQ(merged->Time(), c.expected.Time()) << c.name;
            for (const auto objective : {ObjectiveEnum::Coins, ObjectiveEnum::Crystals, ObjectiveEnum::NoColorSwitch}) {
                EXPECT_EQ(merged->Objective(objective), c.expected.Objective(objective)) << c.name;
            }
        }
    }
}

// Growth happens when the length is not above the requested minimum, and the new length is that
// minimum plus one. A minimum of 4 gives 5 entries, and a minimum of 5 then gives 6. Code that
// indexes by the minimum itself therefore stays in bounds.
TEST(ArrayHelpersTest, GrowsToOnePastTheMinimumCapacity) {
    std::optional<std::vector<int>> array;
    ArrayHelpers::CreateOrEnlargeArray(array, 4);
    ASSERT_TRUE(array);
    EXPECT_EQ(array->size(), 5u);
    (*array)[4] = 7;
    ArrayHelpers::CreateOrEnlargeArray(array, 2);  // below the length: unchanged
    EXPECT_EQ(array->size(), 5u);
    ArrayHelpers::CreateOrEnlargeArray(array, 5);  // equal to the length: grows
    EXPECT_EQ(array->size(), 6u);
    // Growing must carry old values over and zero the new entry. The 7 was written to the last
    // slot of the old array, where a copy that stops one short would lose it.
    EXPECT_EQ((*array)[4], 7);
    EXPECT_EQ((*array)[5], 0);
}

// Sizes follow from the helper's extra entry: a floor of 20 gives 21, and index 25 needs 26
// entries, which gives 27. Reading a level is enough to create both the array and the record.
TEST(WorldDynamicDataTest, LevelArraysStartAtTwentyOneAndKeepASpareEntry) {
    WorldDynamicData world;
    EXPECT_FALSE(world.LevelsDataArray());
    EXPECT_EQ(world.NumberOfFinishedLevels(), 0);

    const auto created = world.LevelData(0);
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->IsFinished());
    EXPECT_EQ(world.LevelsDataArray()->size(), 21u);
    // This compares pointers, not contents, so a fresh but equal record on the second read would
    // fail.
    EXPECT_EQ(world.LevelData(0), created) << "a second read returns the stored record";
    EXPECT_FALSE(world.PresentedLevelsDataArray()) << "the presented array is separate";

    // Called only for its side effect of growing the array. The later read of level 0 checks that
    // the existing record was moved over rather than replaced, and index 20 already fits, so the
    // length stays at 27.
    world.LevelData(25);
    EXPECT_EQ(world.LevelsDataArray()->size(), 27u);
    EXPECT_EQ(world.LevelData(0), created);
    world.LevelData(20);
    EXPECT_EQ(world.LevelsDataArray()->size(), 27u);

    world.SetPresentedLevelData(3, created);
    EXPECT_EQ(world.PresentedLevelsDataArray()->size(), 21u);
    EXPECT_EQ(world.PresentedLevelData(3), created);
}

// The stored array has levels 0 and 5 finished, which gives 2. Objectives add up to 2 + 0 + 1 = 3,
// because the unfinished level 6 still contributes its coins. The presented array has its own
// single record and must not leak into those totals.
TEST(WorldDynamicDataTest, CountsFinishedLevelsAndObjectivesPerArray) {
    WorldDynamicData world;
    world.SetLevelData(0, Make(true, 1, true, true, false, 10));
    world.SetLevelData(5, Make(true, 1, false, false, false, 20));
    world.SetLevelData(6, Make(false, 0.5f, true, false, false, 0));
    world.SetPresentedLevelData(0, Make(true, 1, true, false, false, 10));
    EXPECT_EQ(world.NumberOfFinishedLevels(), 2);
    EXPECT_EQ(world.NumberOfCompletedObjectives(), 3);
    EXPECT_EQ(world.NumberOfPresentedFinishedLevels(), 1);
    EXPECT_EQ(world.NumberOfPresentedCompletedObjectives(), 1);
    EXPECT_FALSE(world.UnlockWasShown());
    world.MarkUnlockWasShown();
    EXPECT_TRUE(world.UnlockWasShown());
}

TEST(PlayerDynamicDataTest, WorldsGrowOnDemandAndCountsSumOverThem) {
    PlayerDynamicData player;
    // Counting must work before anything exists: a missing array, an empty entry and an index past
    // the end all give 0, and none of them may create entries.
    EXPECT_EQ(player.NumberOfFinishedLevelsInWorld(3), 0);
    EXPECT_FALSE(player.WorldsArray()) << "reading a count grows nothing";

    // Worlds have no floor of 20: index 0 gives 2 entries and index 2 gives 4, again one more than
    // needed.
    WorldDynamicData& first = player.WorldData(0);
    EXPECT_EQ(player.WorldsArray()->size(), 2u);
    first.SetLevelData(1, Make(true, 1, true, false, false, 4));
    first.SetPresentedLevelData(1, Make(true, 1, true, true, false, 4));
    WorldDynamicData& third = player.WorldData(2);
    EXPECT_EQ(player.WorldsArray()->size(), 4u);
    // The reference taken before the growth is still used, so the array has to hold its worlds by
    // pointer. Storing them by value would leave it dangling.
    EXPECT_EQ(&player.WorldData(0), &first) << "world records keep their address as the array grows";
    third.SetLevelData(0, Make(true, 1, false, false, false, 4));

    // World 0 and world 2 have one finished level each. The stored and presented objective totals
    // differ on purpose, 1 against 2, so mixing up the arrays is noticed.
    EXPECT_EQ(player.NumberOfFinishedLevels(), 2);
    EXPECT_EQ(player.NumberOfCompletedObjectives(), 1);
    EXPECT_EQ(player.NumberOfPresentedCompletedObjectives(), 2);
    EXPECT_EQ(player.NumberOfFinishedLevelsInWorld(2), 1);
    EXPECT_EQ(player.NumberOfFinishedLevelsInWorld(1), 0) << "empty entry";
    EXPECT_EQ(player.NumberOfFinishedLevelsInWorld(9), 0) << "past the array";
    EXPECT_EQ(player.WorldsArray()->size(), 4u);

    // The order is world first, then level; two different numbers keep a swap from passing.
    player.SetLastPlayedLevel(2, 7);
    EXPECT_EQ(player.LastPlayedWorldNum(), 2);
    EXPECT_EQ(player.LastPlayedLevelNum(), 7);
    player.SetSpeedUpPickupsHintWasShown();
    player.SetLateColorSwitchHintWasShown();
    EXPECT_TRUE(player.SpeedUpPickupsHintWasShown());
    EXPECT_TRUE(player.LateColorSwitchHintWasShown());
    EXPECT_FALSE(player.FirstGameStart());
}

TEST(GameDynamicDataTest, CurrentPlayerIsZeroAndCopiesAreDeep) {
    GameDynamicData data;
    EXPECT_FALSE(data.PlayersArray());
    EXPECT_EQ(data.CurrentPlayerNum(), 0);
    // The first access creates the player array and the record in slot 0. The returned reference
    // is the stored object itself, so writes through it change the game data.
    PlayerDynamicData& player = data.CurrentPlayerData();
    ASSERT_TRUE(data.PlayersArray());
    EXPECT_EQ(data.PlayersArray()->size(), 2u);
    EXPECT_EQ((*data.PlayersArray())[0].get(), &player);
    EXPECT_FALSE((*data.PlayersArray())[1]);

    player.WorldData(0).SetLevelData(0, Make(true, 1, false, false, false, 5));
    // Both kinds of change are tried on the copy: a level stored in an existing world, and a new
    // world that enlarges the array. Neither may reach the original, which keeps one finished
    // level and two world entries.
    GameDynamicData copy = data;
    copy.CurrentPlayerData().WorldData(0).SetLevelData(1, Make(true, 1, false, false, false, 6));
    copy.CurrentPlayerData().WorldData(4);
    EXPECT_EQ(data.CurrentPlayerData().NumberOfFinishedLevels(), 1);
    EXPECT_EQ(copy.CurrentPlayerData().NumberOfFinishedLevels(), 2);
    EXPECT_EQ(data.CurrentPlayerData().WorldsArray()->size(), 2u);
}

TEST(AchievementsDynamicDataTest, UnknownIdentifiersReadAsZero) {
    AchievementsDynamicData achievements;
    EXPECT_EQ(achievements["world1"], 0.0f);
    // A second value for the same identifier replaces the first: 50 followed by 100 reads as 100,
    // not 150.
    achievements.SetAchievementProgress("world1", 50.0f);
    achievements.SetAchievementProgress("world1", 100.0f);
    achievements.SetAchievementProgress("all", 12.5f);
    EXPECT_EQ(achievements["world1"], 100.0f);
    EXPECT_EQ(achievements["all"], 12.5f);
    achievements.Clear();
    EXPECT_EQ(achievements["world1"], 0.0f);
}

}  // namespace
}  // namespace game
