// The achievements can be earned: playing the shipped replays of the catalogue's levels through
// the game data manager, as a player's finishes would be recorded, earns each world's
// achievements from the saved progress, the third objective's with the no-switch replays.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "game/applekit/GameCenterManager.h"
#include "game/data/AchievementsManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/GameStaticData.h"
#include "game/data/SerializationHelpers.h"
#include "game/level/Replay.h"
#include "platform/core/Application.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "quillibar-achievements-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

const std::string kAssets = QUILLIBAR_ASSETS_DIR;

const GameStaticData& Catalogue() {
    static const GameStaticData catalogue = [] {
        std::string error;
        std::ifstream in(kAssets + "/GameStaticData.json");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        auto read = GameStaticData::FromJson(text, error);
        EXPECT_TRUE(read) << error;
        return read ? *read : GameStaticData();
    }();
    return catalogue;
}

// Plays a catalogue level with its shipped replay (or the replay of that name with `suffix`, such
// as ".noswitch"), recording the attempt in `folder`'s progress.
void PlayShippedReplay(const fs::path& folder, int world, int level, const std::string& suffix = "") {
    const std::string scene = Catalogue().Worlds()[world].Levels()[level].SceneName();
    SCOPED_TRACE(scene + suffix);
    auto replay = Replay::ReadFile(kAssets + "/replays/" + scene + suffix + ".replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    options.seed = replay.replay->hasSeed ? replay.replay->seed : 0;
    AttemptRunner attempt(options, world, level);
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    attempt.Play(*replay.replay);
    EXPECT_EQ(attempt.Run().outcome, AttemptResult::OutcomeEnum::Finished);
}

// The achievements the level-complete screen's check reports for the progress saved in `folder`,
// by their local names.
std::set<std::string> EarnedAchievements(const fs::path& folder) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::DataPaths::SetPersistentDataPath(folder.string());
    platform::DataPaths::SetSettingsPath(folder.string());
    platform::Resources::SetAssetsRoot(kAssets);
    auto& service = static_cast<platform::ScriptedGamesService&>(
        platform::GamesService::Install(app, std::make_unique<platform::ScriptedGamesService>()));
    service.Authenticate(true, {});
    app.RunFrame(0.02);
    auto records = SerializationHelpers::DeserializeDataFromFile(GameDataManager::GameDynamicDataPath());
    EXPECT_TRUE(records) << "the finishes were saved";
    if (!records) return {};
    AchievementsManager::CheckAndReportNewAchievements(*records, Catalogue());
    app.RunFrame(0.02);
    std::set<std::string> earned;
    for (const auto& achievement : service.Store().Achievements(service.LocalUser()->id))
        for (const std::string& name : GameCenterManager::AchievementNames())
            if (GameCenterManager::AndroidAchievementKey(name) == achievement.id &&
                achievement.percent >= 100.0)
                earned.insert(name);
    return earned;
}

TEST(AchievementsFromReplaysTest, TheShippedReplaysEarnEachWorldsAchievements) {
    Folder folder;
    const auto& worlds = Catalogue().Worlds();
    ASSERT_GE(worlds.size(), 3u);

    // Half of the first world: its first achievement, and the medals somewhere.
    const int half = worlds[0].NumberOfLevels() / 2;
    for (int level = 0; level < half; ++level) PlayShippedReplay(folder.path, 0, level);
    std::set<std::string> earned = EarnedAchievements(folder.path);
    EXPECT_EQ(earned, (std::set<std::string>{"FinishHalfTheLevels", "3StarsSomewhere"}));

    // All of it: every coin, every crystal and gold on each of its levels that is no tutorial.
    for (int level = half; level < worlds[0].NumberOfLevels(); ++level)
        PlayShippedReplay(folder.path, 0, level);
    earned = EarnedAchievements(folder.path);
    for (const char* name :
         {"FinishTheGame", "CollectAllCoinsEverywhere", "CollectAllCrystalsEverywhere", "3StarsEverywhere"})
        EXPECT_TRUE(earned.count(name)) << name;
    EXPECT_FALSE(earned.count("FinishWorld1"));

    for (int level = 0; level < worlds[1].NumberOfLevels(); ++level) PlayShippedReplay(folder.path, 1, level);
    earned = EarnedAchievements(folder.path);
    for (const char* name :
         {"FinishWorld1", "CollectAllCoinsWorld1", "CollectAllCrystalsWorld1", "3StarsEverywhereWorld1"})
        EXPECT_TRUE(earned.count(name)) << name;
    // The replays switch colour, so the third objective of those levels stays open.
    EXPECT_FALSE(earned.count("CompleteAllObjectivesEverywhere"));
    EXPECT_FALSE(earned.count("CompleteAllObjectivesWorld1"));
    EXPECT_FALSE(earned.count("CompleteAllObjectivesSomewhere"));

    // The witch's flight is finished without a switch: played again once its coins and crystals
    // are won, it earns the third objective, and with it all three somewhere.
    int flight = -1;
    for (int level = 0; level < worlds[2].NumberOfLevels(); ++level)
        if (worlds[2].Levels()[level].SceneName() == "W2L01") flight = level;
    ASSERT_GE(flight, 0);
    PlayShippedReplay(folder.path, 2, flight);
    EXPECT_FALSE(EarnedAchievements(folder.path).count("CompleteAllObjectivesSomewhere"));
    PlayShippedReplay(folder.path, 2, flight);
    EXPECT_TRUE(EarnedAchievements(folder.path).count("CompleteAllObjectivesSomewhere"));

    // With their coins and crystals won, every level of the first two worlds opens its locks and
    // is finished without a switch: all three objectives everywhere in the ocean, then in the
    // jungle, and with that every achievement of the game.
    auto finishWithoutTheSwitch = [&](int world) {
        for (int level = 0; level < worlds[world].NumberOfLevels(); ++level)
            if (!worlds[world].Levels()[level].IsTutorial())
                PlayShippedReplay(folder.path, world, level, ".noswitch");
    };
    finishWithoutTheSwitch(0);
    earned = EarnedAchievements(folder.path);
    EXPECT_TRUE(earned.count("CompleteAllObjectivesEverywhere"));
    EXPECT_FALSE(earned.count("CompleteAllObjectivesWorld1"));
    finishWithoutTheSwitch(1);
    earned = EarnedAchievements(folder.path);
    std::set<std::string> all;
    for (const std::string& name : GameCenterManager::AchievementNames()) all.insert(name);
    EXPECT_EQ(earned, all);
}

}  // namespace
