/*
 * Runs GameDataManager through simulated launches on a real folder and checks what becomes of the
 * player's progress through saves, damaged files, resets and cloud copies. Launch replaces the
 * Application and points it at the same folder, which is how one run's progress reaches the next.
 * The manager belongs to the current application, so a reference to it must not be used after
 * another Launch. Results are read through the manager, from the saved file or from the log, and a
 * queued removal needs a Flush before the disk is examined.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "DataTestFolder.h"
#include "game/data/GameDataManager.h"
#include "game/data/GooglePlayManager.h"
#include "game/data/SerializationHelpers.h"
#include "game/services/TavrinConfig.h"
#include "platform/core/Application.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "platform/storage/StoredSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::LogSeverityEnum;

// A finished level's record with the given time. Of the objectives only coins can be set.
std::shared_ptr<const LevelDynamicData> Finished(float time, bool coins = false) {
    return std::make_shared<const LevelDynamicData>(true, 1.0f, coins, false, false, time);
}

// One application per simulated launch, all sharing one data folder.
class GameDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = testing::FreshTestFolder("gdm");
        Launch();
    }

    void Launch() {
        // The old application has to be gone before the new one is built. A plain assignment would
        // construct the new one first, leaving two alive, and the old one's quit would save into
        // the shared folder after that.
        _app.reset();
        _app = std::make_unique<platform::Application>(platform::ApplicationConfig{.echoLog = false});
        // Set anew for each application and before a test first asks for the manager, so that its
        // load reads from the test folder.
        platform::DataPaths::SetPersistentDataPath(_folder.string());
        platform::DataPaths::SetSettingsPath((_folder / "settings").string());
        platform::Resources::SetAssetsRoot(QUILLIBAR_ASSETS_DIR);
    }

    GameDataManager& Manager() { return *GameDataManager::Instance(); }
    fs::path ProgressFile() const { return _folder / "GameDynamicData.dat"; }
    bool Logged(std::string_view text, LogSeverityEnum severity = LogSeverityEnum::Info) const {
        return _app->GetLog().Contains(text, severity);
    }
    // The progress files that were moved aside as unreadable. They are found by the fixed start of
    // their name, since the ending is not known here.
    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(_folder))
            if (entry.path().filename().string().starts_with("GameDynamicData.dat.unreadable-"))
                kept.push_back(entry.path());
        return kept;
    }

    fs::path _folder;
    std::unique_ptr<platform::Application> _app;
};

TEST_F(GameDataManagerTest, FreshStartRunsLocalOnlyAndSavesOnPause) {
    GameDataManager& manager = Manager();
    EXPECT_GE(manager.NumberOfWorlds(), 2);
    // Indices count from zero while scene names count from one, so level 7 of world 0 is W0L08.
    EXPECT_EQ(manager.LevelStaticData(0, 7).SceneName(), "W0L08");
    EXPECT_TRUE(manager.LevelStaticData(0, 0).IsTutorial());
    // A level that was never played still gives a record, an unfinished one, so the result can be
    // used without a null check.
    EXPECT_FALSE(manager.LevelDynamicDataForCurrentPlayer(0, 3)->IsFinished());
    EXPECT_FALSE(GameDataManager::IsTavrinCloudReady());

    EXPECT_TRUE(Logged("[GameDataManager] LoadGameDynamicData reading data from file"));
    EXPECT_TRUE(Logged("[GameDataManager] Init tavrin social"));
    // Without a games service (the null one) the sign-in fails when the next frame begins.
    EXPECT_FALSE(Logged("Could not authenticate user"));
    _app->RunFrame(0.02);
    EXPECT_TRUE(Logged("[GameDataManager] Could not authenticate user. TavrinSocial is not ready.",
                       LogSeverityEnum::Warning));
    EXPECT_FALSE(Logged("could not read"));
    // Loading without a file is an ordinary fresh start: no read failure is logged, and no file is
    // written until something saves.
    EXPECT_FALSE(fs::exists(ProgressFile()));

    _app->SetPaused(true);
    // The file is there as soon as SetPaused returns, with no Flush in between.
    EXPECT_TRUE(fs::exists(ProgressFile()));
    EXPECT_TRUE(Logged("[GameDataManager] SaveGameDynamicData writing data to file"));
    EXPECT_TRUE(Logged("[GameDataManager] Tavrin cloud not ready not saving cloud data"));

    // Resuming saves nothing.
    fs::remove(ProgressFile());
    _app->SetPaused(false);
    EXPECT_FALSE(fs::exists(ProgressFile()));
}

TEST_F(GameDataManagerTest, ProgressSurvivesARelaunch) {
    {
        GameDataManager& manager = Manager();
        // The same record is set as the real and the presented one, so the relaunch can show
        // whether the sharing survives.
        const auto record = Finished(42.5f, true);
        manager.SetLevelDynamicDataForCurrentPlayer(0, 2, record);
        manager.SetPresentedLevelDynamicDataForCurrentPlayer(0, 2, record);
        manager.SetLastPlayedLevelForCurrentPlayer(0, 2);
        manager.WorldDynamicDataForCurrenctPlayer(0).MarkUnlockWasShown();
        manager.Save();
        // Changed after the save: the quit saves it.
        manager.SetLevelDynamicDataForCurrentPlayer(0, 3, Finished(30.0f));
        _app->Quit();
    }
    // The scope above has closed, so no reference to the old manager is left when Launch destroys
    // its application.
    Launch();
    GameDataManager& manager = Manager();
    const auto level2 = manager.LevelDynamicDataForCurrentPlayer(0, 2);
    EXPECT_TRUE(level2->IsFinished());
    EXPECT_EQ(level2->Time(), 42.5f);
    EXPECT_TRUE(level2->Objective(LevelDynamicData::ObjectiveEnum::Coins));
    // Compares the pointers, not the contents: two equal but separate records after loading would
    // fail here.
    EXPECT_EQ(manager.PresentedLevelDynamicDataForCurrentPlayer(0, 2), level2);  // still one shared record
    EXPECT_EQ(manager.LevelDynamicDataForCurrentPlayer(0, 3)->Time(), 30.0f);
    EXPECT_EQ(manager.LastPlayedWorldNumForCurrentPlayer(), 0);
    EXPECT_EQ(manager.LastPlayedLevelNumForCurrentPlayer(), 2);
    EXPECT_TRUE(manager.WorldDynamicDataForCurrenctPlayer(0).UnlockWasShown());
}

TEST_F(GameDataManagerTest, DamagedFileIsKeptAsideBeforeTheFirstSave) {
    std::vector<uint8_t> valid;
    {
        // Serialized directly, without the manager, to get bytes that are known to be a valid save
        // before they are cut short.
        GameDynamicData data;
        data.CurrentPlayerData().WorldData(0).SetLevelData(1, Finished(20.0f));
        valid = *SerializationHelpers::SerializeObject(data);
    }
    const std::vector<std::vector<uint8_t>> damaged = {
        {},                                                                     // empty
        std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() / 2),  // truncated mid-stream
        {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'},                     // another file altogether
    };
    for (const std::vector<uint8_t>& bytes : damaged) {
        // Tells the cases apart in a failure message by their length: 0 bytes, half a save, or 10
        // bytes.
        SCOPED_TRACE(bytes.size());
        _app.reset();  // its quit saves; the damaged file is laid down after that
        // Also clears away the copy kept in the round before, which would otherwise break the
        // check for exactly one.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        testing::WriteBytes(ProgressFile(), bytes);
        Launch();

        GameDataManager& manager = Manager();
        // With nothing readable the manager starts from empty records; even the half save, cut
        // from data with level 1 finished, contributes nothing.
        EXPECT_FALSE(manager.LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
        EXPECT_TRUE(Logged("[GameDataManager] LoadGameDynamicData could not read", LogSeverityEnum::Warning));
        EXPECT_TRUE(Logged("[GameDataManager] LoadGameDynamicData kept the unreadable progress file as",
                           LogSeverityEnum::Warning));
        const std::vector<fs::path> kept = KeptAside();
        // An assertion that stops the test, because the next lines read kept[0].
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(testing::FileBytes(kept[0]), bytes);

        manager.SetLevelDynamicDataForCurrentPlayer(0, 4, Finished(33.0f));
        manager.Save();
        // The new save replaces the damaged file with a readable one and must leave the kept copy
        // byte for byte as it was.
        EXPECT_TRUE(SerializationHelpers::DeserializeDataFromFile(ProgressFile().string()));
        EXPECT_EQ(testing::FileBytes(kept[0]), bytes);
    }
}

TEST_F(GameDataManagerTest, ResetDeletesTheFileAndTheNextSaveWritesEmptyRecords) {
    GameDataManager& manager = Manager();
    manager.SetLevelDynamicDataForCurrentPlayer(0, 1, Finished(25.0f));
    manager.Save();
    // The removal is queued behind the save: the save never brings the file back.
    manager.ResetProgress();
    EXPECT_TRUE(Logged("[GameDataManager] ResetProgress resetting local data"));
    // ResetProgress only queues the removal, so the writer has to finish before the disk is
    // examined.
    platform::BackgroundWriter::Current().Flush();
    EXPECT_FALSE(fs::exists(ProgressFile()));
    // After a reset the player list is absent, which is not the same as present and empty; the
    // save below must keep that difference.
    EXPECT_FALSE(manager.GameDynamicData().PlayersArray().has_value());

    _app->SetPaused(true);
    const std::optional<GameDynamicData> saved =
        SerializationHelpers::DeserializeDataFromFile(ProgressFile().string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->PlayersArray().has_value(), false);
}

TEST_F(GameDataManagerTest, CloudCopyIsMergedAndBestTimesReReported) {
    GameDataManager& manager = Manager();
    manager.SetLevelDynamicDataForCurrentPlayer(0, 5, Finished(10.0f));
    manager.SetLevelDynamicDataForCurrentPlayer(0, 6, Finished(11.0f));
    std::vector<std::pair<std::string, int>> reported;
    // Collects the reports in the order they are made. The callback holds a reference to
    // `reported`, which can therefore be cleared and used again further down.
    manager.SetScoreReporter([&](const std::string& id, int score) { reported.emplace_back(id, score); });

    // Less progress than the local records on levels 5 and 6, a slower time on level 6: the local
    // records stay, the cloud's other levels come in.
    GameDynamicData cloud;
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(6, Finished(15.0f));
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(0, Finished(5.0f));  // a tutorial
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(2, Finished(12.3456f));
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(3, Finished(2.0005f));
    // Handed over in serialized form, so parsing the copy is tested along with the merge.
    manager.ApplyCloudData(*SerializationHelpers::SerializeObject(cloud));

    EXPECT_TRUE(manager.LevelDynamicDataForCurrentPlayer(0, 5)->IsFinished());
    // Both sides have finished level 6, and the better time wins: 11 s locally against 15 s in the
    // cloud.
    EXPECT_EQ(manager.LevelDynamicDataForCurrentPlayer(0, 6)->Time(), 11.0f);
    EXPECT_EQ(manager.LevelDynamicDataForCurrentPlayer(0, 2)->Time(), 12.3456f);
    EXPECT_TRUE(Logged("[GameDataManager] Cloud save was successfully loaded: GameDynamicData\n[GameDataManager] Data: "));
    EXPECT_TRUE(
        Logged("[GameDataManager] HandleICloudSyncManagerDidReceiveNewDataEvent cloud data parsed saving new "
               "data as local"));
    EXPECT_EQ(platform::StoredSettings::GetInt(GameDataManager::kFirstStartKey), 1);
    const auto saved = SerializationHelpers::DeserializeDataFromFile(ProgressFile().string());
    ASSERT_TRUE(saved);
    // The merged records are already on disk, not just in memory. Each at() throws if a level of
    // the structure is missing.
    EXPECT_EQ(saved->PlayersArray()->at(0)->WorldsArray()->at(0)->LevelsDataArray()->at(2)->Time(), 12.3456f);

    // Leaderboards are looked up by scene name, which counts from one: level index 2 is W0L03 and
    // index 6 is W0L07.
    const std::string w0l03 = TavrinConfig::Instance()->FindLeaderboard("W0L03")->googleIdentifier;
    const std::string w0l04 = TavrinConfig::Instance()->FindLeaderboard("W0L04")->googleIdentifier;
    const std::string w0l06 = TavrinConfig::Instance()->FindLeaderboard("W0L06")->googleIdentifier;
    const std::string w0l07 = TavrinConfig::Instance()->FindLeaderboard("W0L07")->googleIdentifier;
    // Scores are whole thousandths of a second in level order: 12.3456 s gives 12346 and 2.0005 s
    // gives 2000. Levels 5 and 6 are sent too, with their local 10 s and 11 s, though the cloud
    // changed neither. The tutorial at index 0 is left out despite its time.
    EXPECT_EQ(reported, (std::vector<std::pair<std::string, int>>{
                            {w0l03, 12346}, {w0l04, 2000}, {w0l06, 10000}, {w0l07, 11000}}));
    EXPECT_TRUE(Logged("[Test] Ignoring W0L01 it's a tutorial"));
    EXPECT_TRUE(Logged("[Test] Updating leaderboard score for W0L03 time is 12.3456"));
    EXPECT_TRUE(Logged("[Test] Ignoring W0L08 it's unfinished"));

    // No copy, or one that does not read, leaves the records as they are.
    reported.clear();
    // Empty data stands for having no cloud copy; the four bytes after it stand for one that
    // cannot be parsed.
    manager.ApplyCloudData({});
    const std::vector<uint8_t> garbage = {1, 2, 3, 4};
    manager.ApplyCloudData(garbage);
    EXPECT_TRUE(
        Logged("[GameDataManager] HandleICloudSyncManagerDidReceiveNewDataEvent failed to parse cloud data"));
    EXPECT_TRUE(manager.LevelDynamicDataForCurrentPlayer(0, 2)->IsFinished());
    // Neither call changed the records, so no best time is sent again.
    EXPECT_TRUE(reported.empty());
}

TEST_F(GameDataManagerTest, AfterAResetTheCloudCopyIsIgnoredUntilASaveReachedIt) {
    GameDataManager& manager = Manager();
    GameDynamicData cloud;
    cloud.CurrentPlayerData().WorldData(0).SetLevelData(1, Finished(20.0f));
    // A copy from before the reset, still holding the level 1 progress that the player has since
    // given up.
    const std::vector<uint8_t> old = *SerializationHelpers::SerializeObject(cloud);
    manager.ResetProgress();
    _app->Quit();
    Launch();  // the mark outlives the run
    // Manager() is called afresh because the relaunch replaced the application. Merging this copy
    // would bring the deleted progress back.
    Manager().ApplyCloudData(old);
    EXPECT_FALSE(Manager().LevelDynamicDataForCurrentPlayer(0, 1)->IsFinished());
    EXPECT_TRUE(Logged("ignoring the cloud copy: the progress was reset on this device"));
}

TEST_F(GameDataManagerTest, LeaderboardScoreRoundsHalvesToEven) {
    // The time is scaled to thousandths and a half goes to the even neighbour: 2.0005 s is 2000.5
    // and becomes 2000, while 0.0015 s is 1.5 and becomes 2. Rounding halves up would give 2001
    // for the first.
    const std::pair<float, int> cases[] = {
        {12.3456f, 12346}, {2.0005f, 2000}, {40.0f, 40000}, {0.0f, 0}, {0.0015f, 2}};
    for (const auto& [seconds, score] : cases)
        EXPECT_EQ(GameDataManager::LeaderboardScoreForTime(seconds), score) << seconds;
}

TEST_F(GameDataManagerTest, GooglePlayManagerKeepsThePlayersChoice) {
    GooglePlayManager& play = *GooglePlayManager::Instance();
    play.EnsureAuthentication();
    play.EnsureAuthentication();
    std::size_t flurryLines = 0;
    // Counts exact matches, each comparison adding 0 or 1. EnsureAuthentication was called twice,
    // but the start line may appear only once.
    for (const auto& entry : _app->GetLog().Entries())
        flurryLines += entry.message == "[Kelvormand] starting flurry!";
    EXPECT_EQ(flurryLines, 1u);
    EXPECT_TRUE(Logged("[Kelvormand] Ensuring Authentication!"));

    play.ForceSignout();
    // The fallback given to GetInt is 1, so reading 0 proves that the sign-out stored the choice.
    EXPECT_EQ(platform::StoredSettings::GetInt(GooglePlayManager::kUseGooglePlayKey, 1), 0);
    play.ForceAuthentication();
    EXPECT_EQ(platform::StoredSettings::GetInt(GooglePlayManager::kUseGooglePlayKey, 1), 1);
}

}  // namespace
}  // namespace game
