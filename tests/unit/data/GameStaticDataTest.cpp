/*
 * Tests the level catalogue from three sides: the authored JSON, catalogues built in memory, and
 * input that must be refused. Text goes through GameStaticData::FromJson, which gives a result
 * that tests false on failure and fills an error string naming the place of the fault. Load looks
 * a catalogue up by name under the assets root instead, and reports trouble in the application's
 * log while returning an empty catalogue. The assets root and the TavrinConfig instance are set
 * through static calls, so a test that needs either sets it before the call it checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "DataTestFolder.h"
#include "game/data/GameStaticData.h"
#include "game/services/TavrinConfig.h"
#include "platform/core/Application.h"
#include "platform/storage/Resources.h"

namespace game {
namespace {

using platform::LogSeverityEnum;
using MedalType = Medal::MedalTypeEnum;

// Binary mode keeps the bytes as they are on disk. The empty braces stand for the end-of-stream
// iterator. A file that cannot be opened gives an empty string and no error here, so callers must
// check what they parse from it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The default limits of 40 and 50 seconds are the ones the medal test builds its cases around.
LevelStaticData Level(bool tutorial, float gold = 40.0f, float silver = 50.0f,
                      std::string leaderboard = "L") {
    LevelStaticData::Definition definition;
    definition.sceneName = "Scene";
    definition.isTutorial = tutorial;
    definition.timeForGoldMedal = gold;
    definition.timeForSilverMedal = silver;
    definition.leaderboardID = std::move(leaderboard);
    return LevelStaticData(std::move(definition));
}

class GameStaticDataTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each gets its own application and reads
    // the log through it.
    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
};

TEST_F(GameStaticDataTest, AuthoredCatalogueHoldsTheFourWorlds) {
    std::string error;
    const auto catalogue =
        GameStaticData::FromJson(ReadFile(QUILLIBAR_ASSETS_DIR "/GameStaticData.json"), error);
    ASSERT_TRUE(catalogue) << error;
    // This has to stop the test on failure, because the lines below index worlds 0 to 3 directly.
    ASSERT_EQ(catalogue->Worlds().size(), 4u);
    // The world selection's recommendation looks at level 12 of the first world; the Halloween
    // world ends with its level 3 and the special world, open from the start, with its level 4.
    EXPECT_GE(catalogue->Worlds()[0].NumberOfLevels(), 13);
    EXPECT_GE(catalogue->Worlds()[1].NumberOfLevels(), 12);
    EXPECT_EQ(catalogue->Worlds()[2].NumberOfLevels(), 4);
    EXPECT_EQ(catalogue->Worlds()[3].NumberOfLevels(), 5);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(catalogue->Worlds()[w].IsSpecialAndAlwaysUnlock(), w == 3);

    // The tutorial levels come first, in the first world.
    const WorldStaticData& first = catalogue->Worlds()[0];
    // Equal totals mean that no world after the first holds a tutorial level.
    EXPECT_EQ(catalogue->NumberOfTutorialLevels(), first.NumberOfTutorialLevels());
    // Checking as many leading levels as there are tutorials proves they are contiguous: with a
    // count of 3, levels 0 to 2 must be the tutorials, which leaves none for level 3 onwards.
    for (int i = 0; i < first.NumberOfTutorialLevels(); ++i) EXPECT_TRUE(first.Levels()[i].IsTutorial());

    // Every scored level names a leaderboard the shipped configuration knows; thresholds never
    // fall within a world, and gold is the faster medal.
    std::string configError;
    const auto config =
        TavrinConfig::FromJson(ReadFile(QUILLIBAR_ASSETS_DIR "/TavrinConfig.json"), configError);
    ASSERT_TRUE(config) << configError;
    int all = 0;
    for (const WorldStaticData& world : catalogue->Worlds()) {
        // Restarts for each world, so a later world may begin with a lower threshold than the
        // previous one ended with. Within a world equal neighbours pass: 0, 3, 3, 5 is accepted,
        // while 0, 3, 2 fails at the last level.
        int threshold = 0;
        for (const LevelStaticData& level : world.Levels()) {
            ++all;
            EXPECT_LT(level.TimeForGoldMedal(), level.TimeForSilverMedal()) << level.Name();
            EXPECT_GE(level.QuillibarsToUnlock(), threshold) << level.Name();
            threshold = level.QuillibarsToUnlock();
            // Tutorial levels need no leaderboard, but they have already been counted and had
            // their medal times and threshold checked.
            if (level.IsTutorial()) continue;
            EXPECT_NE(config->FindLeaderboard(level.LocalLeaderboardID()), nullptr) << level.Name();
        }
    }
    // The count made by hand above includes tutorials, so the catalogue's total must include them
    // too.
    EXPECT_EQ(catalogue->NumberOfAllLevels(), all);
}

TEST_F(GameStaticDataTest, MedalForTimeAgainstBothThresholds) {
    struct Case {
        float time;
        MedalType medal;
        float nextMedalTime;
    };
    // Both limits are inclusive: 40 is still gold and 50 still silver, while 40.001 and 50.001
    // drop one medal. The last column is the limit to beat for the next better medal, so silver
    // gives 40, bronze gives 50, and gold gives 0 because nothing is better. Bronze has no upper
    // limit, as 500 shows.
    const Case cases[] = {
        {12.0f, MedalType::Gold, 0.0f},      {40.0f, MedalType::Gold, 0.0f},
        {40.001f, MedalType::Silver, 40.0f}, {50.0f, MedalType::Silver, 40.0f},
        {50.001f, MedalType::Bronze, 50.0f}, {500.0f, MedalType::Bronze, 50.0f},
    };
    const LevelStaticData level = Level(false);
    for (const Case& c : cases) {
        EXPECT_EQ(level.MedalTypeForTime(c.time), c.medal) << c.time;
        // Exact float comparison works here because 0, 40 and 50 are represented exactly.
        EXPECT_EQ(level.NextMedalTimeForTime(c.time), c.nextMedalTime) << c.time;
    }
}

TEST_F(GameStaticDataTest, CountsIncludeWorldsOfOnlyTutorials) {
    // The tutorials add up to 2 + 1 + 0 = 3 and the levels to 2 + 3 + 0 = 5. The tutorial in the
    // mixed world sits between two normal levels, so the count cannot depend on tutorials coming
    // first.
    const GameStaticData catalogue("2", {WorldStaticData("Tutorials", {Level(true), Level(true)}),
                                         WorldStaticData("Mixed", {Level(false), Level(true), Level(false)}),
                                         WorldStaticData("Empty", {})});
    EXPECT_EQ(catalogue.Worlds()[0].NumberOfTutorialLevels(), 2);
    EXPECT_EQ(catalogue.NumberOfTutorialLevels(), 3);
    EXPECT_EQ(catalogue.NumberOfAllLevels(), 5);
    EXPECT_EQ(catalogue.Version(), "2");
}

TEST_F(GameStaticDataTest, RefusesBadCataloguesNamingThePlace) {
    // The fields of one valid level without the surrounding braces, so that it can be spliced into
    // a larger text.
    const std::string level =
        R"("sceneName": "A", "levelID": "1", "timeForGoldMedal": 40, "timeForSilverMedal": 50,
                                  "quillibarsToUnlock": 0, "leaderboardID": "A")";
    struct Case {
        std::string text;
        std::string where;
    };
    const Case cases[] = {
        {"{\"worlds\": [", "not valid JSON"},
        {"[]", "expected an object"},
        {"{}", "worlds: missing"},
        {R"({"worlds": {}})", "worlds: expected an array"},
        {R"({"worlds": [{"levels": []}]})", "worlds[0].name: missing"},
        {R"({"worlds": [], "wrlds": []})", "wrlds: unknown key"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GameStaticData::FromJson(c.text, error)) << c.text;
        // Looks for a part of the message only, so its remaining wording may change without
        // breaking the test.
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave " << error;
    }

    // Faults in the second level of a world, each named with its field.
    const std::string base = R"({"worlds": [{"name": "W", "levels": [{)" + level + "}, {";
    // Each body departs from a valid level in one respect, so the expected path can only come from
    // that change. A silver time of 39 against a gold time of 40 is reported on the silver field.
    // Indices count from zero, hence levels[1].
    const std::pair<std::string, std::string> levelCases[] = {
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": 40, "timeForSilverMedal": 39, "quillibarsToUnlock": 1, "leaderboardID": "B")",
         "worlds[0].levels[1].timeForSilverMedal"},
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": "40", "timeForSilverMedal": 50, "quillibarsToUnlock": 1, "leaderboardID": "B")",
         "worlds[0].levels[1].timeForGoldMedal"},
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": -1, "timeForSilverMedal": 50, "quillibarsToUnlock": 1, "leaderboardID": "B")",
         "worlds[0].levels[1].timeForGoldMedal"},
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": 40, "timeForSilverMedal": 50, "quillibarsToUnlock": 1.5, "leaderboardID": "B")",
         "worlds[0].levels[1].quillibarsToUnlock"},
        {R"("sceneName": "", "levelID": "2", "timeForGoldMedal": 40, "timeForSilverMedal": 50, "quillibarsToUnlock": 1, "leaderboardID": "B")",
         "worlds[0].levels[1].sceneName"},
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": 40, "timeForSilverMedal": 50, "quillibarsToUnlock": 1)",
         "worlds[0].levels[1].leaderboardID"},
        {R"("sceneName": "B", "levelID": "2", "timeForGoldMedal": 40, "timeForSilverMedal": 50, "quillibarsToUnlock": 1, "leaderboardID": "B", "isTutoral": true)",
         "worlds[0].levels[1].isTutoral: unknown key"},
    };
    for (const auto& [body, where] : levelCases) {
        std::string error;
        EXPECT_FALSE(GameStaticData::FromJson(base + body + "}]}]}", error)) << body;
        EXPECT_NE(error.find(where), std::string::npos) << body << " gave " << error;
    }
}

TEST_F(GameStaticDataTest, RefusedFileLogsAndGivesAnEmptyCatalogue) {
    const std::filesystem::path root = testing::FreshTestFolder("catalogue-refused");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(root / "GameStaticData.json")
        << R"({"worlds": [{"name": "W", "levels": [{"sceneName": "A"}]}]})";
    platform::Resources::SetAssetsRoot(root.string());

    const GameStaticData refused = GameStaticData::Load("GameStaticData");
    EXPECT_TRUE(refused.Worlds().empty());
    EXPECT_TRUE(_app.GetLog().Contains(
        "[GameStaticData] Refusing the catalogue GameStaticData: worlds[0].levels[0].levelID",
        LogSeverityEnum::Error));

    // A catalogue that is not there gives the same empty result as a refused one, but a different
    // message in the log.
    const GameStaticData missing = GameStaticData::Load("NoSuchCatalogue");
    EXPECT_TRUE(missing.Worlds().empty());
    EXPECT_TRUE(_app.GetLog().Contains("NoSuchCatalogue could not be loaded", LogSeverityEnum::Error));
}

TEST_F(GameStaticDataTest, LeaderboardIdTakesTheFirstMatchingEntry) {
    // Two entries share the local name L, so the result shows which one wins. The search passes
    // over Other and stops at g-first.
    TavrinConfig::SetInstance(std::make_shared<TavrinConfig>(std::vector<TavrinLeaderboard>{
        {"Other", "", "g-other", ""}, {"L", "", "g-first", ""}, {"L", "", "g-second", ""}}));
    EXPECT_EQ(Level(false, 40, 50, "L").LeaderboardID(), "g-first");
    // Must come before the lookup of the lower-case name, which logs this very message.
    EXPECT_FALSE(_app.GetLog().Contains("No leaderboard found"));

    // Ordinal comparison: a different case is another name.
    EXPECT_EQ(Level(false, 40, 50, "l").LeaderboardID(), "");
    EXPECT_TRUE(_app.GetLog().Contains("[Test] No leaderboard found with local: l", LogSeverityEnum::Error));
}

TEST_F(GameStaticDataTest, LeaderboardIdWithoutConfigurationIsEmpty) {
    const std::filesystem::path root = testing::FreshTestFolder("no-config");
    // The folder is fresh and holds no configuration file, so the lookup below has nothing to
    // load.
    platform::Resources::SetAssetsRoot(root.string());

    // One call leaves two log entries: a warning that the configuration does not exist, then the
    // same error as for an unknown name.
    EXPECT_EQ(Level(false, 40, 50, "W0L02").LeaderboardID(), "");
    EXPECT_TRUE(
        _app.GetLog().Contains("[TavrinSOSingleton<TavrinConfig>] not created!", LogSeverityEnum::Warning));
    EXPECT_TRUE(
        _app.GetLog().Contains("[Test] No leaderboard found with local: W0L02", LogSeverityEnum::Error));
}

}  // namespace
}  // namespace game
