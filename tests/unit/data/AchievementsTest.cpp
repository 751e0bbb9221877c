/*
 * Checks which achievements follow from a player's level records and how they reach the games
 * service. A test builds a catalogue with World and fills records with Record; Check then runs
 * AchievementsManager, steps a frame and reads back what the scripted service stores for the
 * signed-in user. The fixture signs that user in before any report is made. The last test calls
 * GameCenterManager directly and feeds its handlers JSON messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "DataTestFolder.h"
#include "game/applekit/GameCenterManager.h"
#include "game/data/AchievementsManager.h"
#include "game/services/TavrinConfig.h"
#include "platform/core/Application.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedGamesService;
using Objective = LevelDynamicData::ObjectiveEnum;

// A world of `levels` levels whose first `tutorials` are tutorials; gold at 30 s.
WorldStaticData World(int levels, int tutorials) {
    std::vector<LevelStaticData> list;
    for (int i = 0; i < levels; ++i) {
        LevelStaticData::Definition d;
        d.name = d.sceneName = "L" + std::to_string(i);
        d.isTutorial = i < tutorials;
        d.timeForGoldMedal = 30.0f;
        d.timeForSilverMedal = 40.0f;
        list.emplace_back(d);
    }
    return WorldStaticData("W", std::move(list));
}

// A finished level's record. The time is measured against the gold limit, and each of the three
// flags that is set counts as one completed objective.
std::shared_ptr<const LevelDynamicData> Record(float time, bool coins = false, bool crystals = false,
                                               bool noSwitch = false) {
    return std::make_shared<const LevelDynamicData>(true, 1.0f, coins, crystals, noSwitch, time);
}

// Achievements reach a signed-in scripted games service; the checks read what it holds.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = testing::FreshTestFolder("achievements");
        // The paths are redirected before any test touches the managers, so their files land in
        // the fresh folder.
        platform::DataPaths::SetPersistentDataPath(_folder.string());
        platform::DataPaths::SetSettingsPath(_folder.string());
        platform::Resources::SetAssetsRoot(QUILLIBAR_ASSETS_DIR);
        // Ownership passes to Install; the fixture keeps only a borrowed pointer, usable for as
        // long as `_app` lives. The cast holds because this very type was just installed.
        _service = &static_cast<ScriptedGamesService&>(
            platform::GamesService::Install(_app, std::make_unique<ScriptedGamesService>()));
        _service->Authenticate(true, {});
        // One frame lets the sign-in complete before a test reports anything.
        _app.RunFrame(0.02);
    }
    // Checks once and returns the ids (local names) the service holds at 100 percent.
    std::set<std::string> Check(GameDynamicData& records, const GameStaticData& catalogue) {
        AchievementsManager::CheckAndReportNewAchievements(records, catalogue);
        _app.RunFrame(0.02);
        std::set<std::string> unlocked;
        // The store keeps platform ids, so every known name is turned into its id and compared:
        // CgkI_quillibar_ach_finishworld1 comes back as FinishWorld1. Entries below 100 percent,
        // and ids that belong to no known name, are left out.
        for (const auto& a : _service->Store().Achievements(_service->LocalUser()->id))
            for (const std::string& name : GameCenterManager::AchievementNames())
                if (GameCenterManager::AndroidAchievementKey(name) == a.id && a.percent >= 100.0)
                    unlocked.insert(name);
        return unlocked;
    }

    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    fs::path _folder;
    ScriptedGamesService* _service = nullptr;
};

TEST_F(AchievementsTest, HalfAndAllObjectivesOfAWorldWithTutorials) {
    const GameStaticData catalogue("1", {World(21, 2)});
    GameDynamicData records;
    // A reference into `records`, so the levels set through it are seen by the later checks.
    WorldDynamicData& world = records.CurrentPlayerData().WorldData(0);
    // Nine finished levels (tutorials count): not half of 21 yet.
    world.SetLevelData(0, Record(50));
    for (int i = 2; i < 10; ++i) world.SetLevelData(i, Record(50, true, true, true));
    EXPECT_FALSE(Check(records, catalogue).count("FinishHalfTheLevels"));
    // The tenth finished level is enough: half of 21 is taken as 10, rounded down, where the nine
    // before it fell short.
    world.SetLevelData(10, Record(50, true, true, false));
    std::set<std::string> unlocked = Check(records, catalogue);
    EXPECT_TRUE(unlocked.count("FinishHalfTheLevels"));
    // Levels 2 to 9 each have all three objectives, and one such level is enough for this
    // achievement.
    EXPECT_TRUE(unlocked.count("CompleteAllObjectivesSomewhere"));
    EXPECT_FALSE(unlocked.count("CompleteAllObjectivesEverywhere"));
    // 57 objectives = 3 × (21 − 2): every non-tutorial level complete.
    for (int i = 2; i < 21; ++i) world.SetLevelData(i, Record(50, true, true, true));
    // Level 0 was recorded without objectives and level 1 not at all, so the 19 other levels give
    // 19 × 3 = 57.
    EXPECT_EQ(world.NumberOfCompletedObjectives(), 57);
    unlocked = Check(records, catalogue);
    EXPECT_TRUE(unlocked.count("CompleteAllObjectivesEverywhere"));
    EXPECT_TRUE(unlocked.count("CollectAllCoinsEverywhere"));
    // Level 1 has no record, so only 20 of the 21 levels are finished, even though every objective
    // that counts is complete.
    EXPECT_FALSE(unlocked.count("FinishTheGame")) << "one tutorial is still unplayed";
    EXPECT_TRUE(
        _app.GetLog().Contains("Unlock achievement CgkI_quillibar_ach_finishhalfthelevels successful"));
}

TEST_F(AchievementsTest, GoldAtTheGoldTimeAndUnplayedTutorialsDoNotBlock) {
    const GameStaticData catalogue("1", {World(4, 2)});
    GameDynamicData records;
    records.CurrentPlayerData().WorldData(0).SetLevelData(2, Record(30.0f));  // exactly gold
    std::set<std::string> unlocked = Check(records, catalogue);
    EXPECT_TRUE(unlocked.count("3StarsSomewhere"));
    // World(4, 2) has two levels that are not tutorials, 2 and 3, and level 3 has no record yet.
    EXPECT_FALSE(unlocked.count("3StarsEverywhere"));
    records.CurrentPlayerData().WorldData(0).SetLevelData(3, Record(29.0f));
    unlocked = Check(records, catalogue);
    EXPECT_TRUE(unlocked.count("3StarsEverywhere")) << "the tutorials were never played";
}

TEST_F(AchievementsTest, AWorldMissingFromTheCatalogueEarnsNothing) {
    // One world only: none of world 1's achievements, and a world of tutorials earns none either.
    const GameStaticData catalogue("1", {World(3, 3)});
    GameDynamicData records;
    // With three tutorials and nothing else, a condition on every other level would hold with no
    // level to test. Such an empty match must not unlock anything.
    std::set<std::string> unlocked = Check(records, catalogue);
    // The message is evaluated only when the check fails, so begin() is read only from a set that
    // has an element.
    EXPECT_TRUE(unlocked.empty()) << *unlocked.begin();
    EXPECT_EQ(_service->RequestCount("ReportAchievement"), 0u);
}

TEST_F(AchievementsTest, ConditionsThatHoldAreReportedAgainAndAResetClearsTheService) {
    const GameStaticData catalogue("1", {World(2, 0)});
    GameDynamicData records;
    records.CurrentPlayerData().WorldData(0).SetLevelData(0, Record(10.0f));
    Check(records, catalogue);
    // Taken after the first check, so it is the number of reports one pass makes for these
    // records.
    const std::size_t reports = _service->RequestCount("ReportAchievement");
    EXPECT_EQ(Check(records, catalogue).count("3StarsSomewhere"), 1u);
    // The second pass reports the same conditions again, which doubles the count; nothing
    // remembers that they were already sent.
    EXPECT_EQ(_service->RequestCount("ReportAchievement"), 2 * reports)
        << "no list is loaded on this platform";

    // Planted so that the reset has a file to remove.
    std::ofstream(_folder / "Achievements.dat") << "old";
    AchievementsManager::ResetAchievements();
    _app.RunFrame(0.02);
    // Empties the writer's queue before the disk is examined, so a removal still waiting there
    // cannot upset the check.
    platform::BackgroundWriter::Current().Flush();
    EXPECT_FALSE(fs::exists(_folder / "Achievements.dat"));
    EXPECT_TRUE(_service->Store().Achievements(_service->LocalUser()->id).empty());
}

TEST_F(AchievementsTest, GameCenterMapsIdsAndKeepsTheLastFailedScore) {
    GameCenterManager& center = *GameCenterManager::Instance();
    center.ReportAchievement("FinishWorld1", 100);
    // A name without a table entry is sent on unchanged as the id, with its percentage kept.
    center.ReportAchievement("not-in-the-table", 50);
    _app.RunFrame(0.02);
    const auto list = _service->Store().Achievements(_service->LocalUser()->id);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, "CgkI_quillibar_ach_finishworld1");
    EXPECT_EQ(list[1].id, "not-in-the-table");
    EXPECT_EQ(list[1].percent, 50.0);

    center.ReportScoreHandler(R"({"error":1,"score":5,"leaderboardID":"b"})");
    center.ReportScoreHandler(R"({"error":1,"score":7,"leaderboardID":"b"})");
    center.ReportScoreHandler(R"({"error":0,"score":1,"leaderboardID":"c"})");
    center.ReportScoreHandler("not json");
    // Only failed scores are kept, one for each leaderboard: the later 7 replaces the 5 under "b".
    // The message for "c" has error 0 and adds nothing, and text that is not JSON is passed over.
    EXPECT_EQ(center.DynamicData().NonSubmittedScores(), (std::map<std::string, int>{{"b", 7}}));

    // The completion added last is served first; a name loses its direction marks.
    std::vector<std::string> served;
    center.AddRetrieve3AroundCompletion("b", [&](bool, const std::string&, const auto&, const auto& all) {
        // Reads the first entry of the global scores, so it depends on the message carrying at
        // least one.
        served.push_back("first " + all.at(0).PlayerDisplayName());
    });
    center.AddRetrieve3AroundCompletion(
        "b", [&](bool, const std::string&, const auto&, const auto&) { served.push_back("second"); });
    const std::string message =
        R"({"error":0,"leaderboardID":"b","friendScores":[],"globalScores":[{"playerDisplayName":"A\u200Enn","rank":1}]})";
    center.Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(message);
    center.Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(message);
    // Each message uses up one completion. The first two serve "second" and "first", so the third
    // finds none left and is logged instead.
    center.Retrieve3ScoresAroundCurrentPlayerInLeaderboardHandler(message);
    EXPECT_EQ(served, (std::vector<std::string>{"second", "first Ann"}));
    EXPECT_TRUE(
        _app.GetLog().Contains("retrieve3ScoresAroundCurrentPlayerInLeaderboardCompletions does not exist "
                               "for specified leaderboard: b"));

    // Written at quit, through the writer, never read back.
    _app.Quit();
    platform::BackgroundWriter::Current().Flush();
    EXPECT_TRUE(fs::exists(_folder / "GameCenter.dat"));
}

}  // namespace
}  // namespace game
