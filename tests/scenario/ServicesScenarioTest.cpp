/*
 * Plays a recorded attempt in the headless game against a scripted games service, then checks what
 * reached the cloud slot, the leaderboard, the achievements, the local data and the level-complete
 * screen. A test may first fill _prepare; Start then builds the game, whose beforeScenes hook
 * prepares and installs the service, and hands over the replay. Run plays to the finish, and
 * further frames let the service's answers arrive. The store helpers go through _service, which
 * the hook sets, so they work after Start and not before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/SerializationHelpers.h"
#include "game/level/Replay.h"
#include "game/menus/LevelCompleteController.h"
#include "game/services/TavrinConfig.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

namespace fs = std::filesystem;
using platform::ConflictStrategyEnum;
using platform::ScriptedGamesService;

std::shared_ptr<const LevelDynamicData> Finished(float time) {
    return std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, time);
}

// The lookup is dereferenced at once, so the level must have a leaderboard in TavrinConfig.
std::string BoardOf(const char* level) {
    return TavrinConfig::Instance()->FindLeaderboard(level)->googleIdentifier;
}

// The real game headless, on a level of the catalogue, signed in to a scripted games service.
class ServicesScenarioTest : public ::testing::Test {
protected:
    // Sets options without starting a game. The hook captures this and looks at _prepare when it
    // runs, which is why a test can still assign _prepare after SetUp.
    void SetUp() override {
        _folder = testsupport::MakeTempFolder("quillibar-services");
        _options.dataDir = _folder.string();
        _options.beforeScenes = [this](platform::Application& app) {
            auto service = std::make_unique<ScriptedGamesService>();
            _service = service.get();
            // Runs before Install, so the game's first request already meets the prepared store,
            // delays and sign-in status.
            if (_prepare) _prepare(*_service);
            platform::GamesService::Install(app, std::move(service));
        };
    }
    void TearDown() override {
        // The game is destroyed before its data folder is removed, so it can't use files that are
        // already gone.
        _attempt.reset();
        fs::remove_all(_folder);
    }

    // Starts W0L03 (world 0, level 2; the first that is no tutorial) and plays its replay.
    void Start() {
        _attempt = std::make_unique<AttemptRunner>(_options, 0, 2);
        ASSERT_TRUE(_attempt->Begin()) << _attempt->Error();
        auto replay = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L03.replay");
        ASSERT_TRUE(replay.replay) << replay.error;
        _attempt->Play(*replay.replay);
    }
    // Each frame is 0.02 s of game time, so Frames(400) stands for 8 seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _attempt->App().RunFrame(0.02);
    }
    bool Logged(std::string_view text) const { return _attempt->App().GetLog().Contains(text); }
    // levelNum counts from zero within world 0: 2 is W0L03 and 3 is W0L04.
    std::shared_ptr<const LevelDynamicData> Level(int levelNum) const {
        return GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, levelNum);
    }
    // Lays down a cloud copy of the progress for the scripted service's player.
    static void LayCloudCopy(ScriptedGamesService& service, const GameDynamicData& data) {
        platform::GamesStore& store = service.Store();
        const std::string me = store.UseProfile("Local Player")->id;
        const auto slot =
            store.OpenSlot(me, "GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved).second;
        store.CommitSlot(me, slot, 0, *SerializationHelpers::SerializeObject(data));
    }
    // Reads the store directly instead of sending the service a request, so no frames have to
    // pass. The result may be empty, so callers check it before use.
    std::optional<GameDynamicData> CloudCopy() {
        platform::GamesStore& store = _service->Store();
        const std::string me = store.CurrentProfile("Local Player")->id;
        const auto slot =
            store.OpenSlot(me, "GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved).second;
        return SerializationHelpers::DeserializeData(store.ReadSlot(me, slot).second);
    }
    // Scores are times in milliseconds, 31500 for 31.5 s. A player without an entry gives -1, so a
    // missing report shows up as a failed comparison.
    int64_t BestScore(const char* level) {
        platform::GamesStore& store = _service->Store();
        const auto result = store.Scores(store.CurrentProfile("Local Player")->id, BoardOf(level), 3);
        return result.playerScore ? result.playerScore->value : -1;
    }

    fs::path _folder;
    AttemptRunner::Options _options;
    // Not owned: Install receives the unique_ptr. Null until the hook has run in Start.
    ScriptedGamesService* _service = nullptr;
    std::function<void(ScriptedGamesService&)> _prepare;
    std::unique_ptr<AttemptRunner> _attempt;
};

TEST_F(ServicesScenarioTest, SignsInAtStartAndSavesTheFinishToTheCloudAndTheLeaderboard) {
    Start();
    EXPECT_FALSE(GameDataManager::IsTavrinCloudReady()) << "nothing is answered inside the call";
    const AttemptResult result = _attempt->Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    Frames(5);
    for (const char* line : {"[GameDataManager] Init tavrin social",
                             "[GameDataManager] Successfully authenticated user. TavrinSocial is ready.",
                             "[GameDataManager] Init tavrin cloud",
                             "[GameDataManager] Getting game dat filenames so that saves are cached",
                             "[GameDataManager] Loading game data",
                             "[GameDataManager] SaveGameDynamicData serialized data, now saving to cloud",
                             "[GameDataManager] Cloud save was successfully saved: GameDynamicData"})
        EXPECT_TRUE(Logged(line)) << line;
    EXPECT_TRUE(GameDataManager::IsTavrinCloudReady());
    EXPECT_EQ(BestScore("W0L03"), result.score);
    EXPECT_TRUE(Logged("report score to leaderboard " + BoardOf("W0L03") + " successful with score " +
                       std::to_string(result.score)));
    const std::optional<GameDynamicData> cloud = CloudCopy();
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->PlayersArray()->at(0)->WorldsArray()->at(0)->LevelsDataArray()->at(2)->Time(),
              Level(2)->Time());
    // The level-complete screen (after the finish's show) reported the achievements earned.
    Frames(400);
    // Whether the replay earns gold is worked out from the level's own limit, so the check below
    // holds for a replay on either side of it.
    const bool gold = result.time <= GameDataManager::Instance()->LevelStaticData(0, 2).TimeForGoldMedal();
    bool starred = false;
    for (const auto& a : _service->Store().Achievements(_service->LocalUser()->id))
        starred |= a.id == "CgkI_quillibar_ach_3starssomewhere" && a.percent == 100.0;
    EXPECT_EQ(starred, gold);
}

// The cloud copy comes while the level is played: the finish is kept, the cloud's other records
// come in, a slower cloud time loses, and the best times are reported again.
TEST_F(ServicesScenarioTest, ACloudCopyArrivingDuringPlayIsMergedAndReReported) {
    _prepare = [](ScriptedGamesService& service) {
        GameDynamicData cloud;
        cloud.CurrentPlayerData().WorldData(0).SetLevelData(2, Finished(99.0f));  // behind the finish
        cloud.CurrentPlayerData().WorldData(0).SetLevelData(3, Finished(31.5f));  // new here
        LayCloudCopy(service, cloud);
        // Holds back the answer to the game's read, so the finish is recorded before the copy can
        // be merged.
        service.SetDelayFrames("ReadSlot", 2000);
    };
    Start();
    const AttemptResult result = _attempt->Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    ASSERT_LT(result.frames, 2000) << "the finish comes before the copy";
    EXPECT_FALSE(Logged("cloud data parsed"));
    EXPECT_TRUE(Logged("[GameDataManager] Cloud save could not be saved: GameDynamicData"))
        << "the load is busy";
    // Runs out the rest of the delay: a finish at frame 1500 leaves 510 frames, of which 10 are
    // spare for a read that was asked for after the first frame.
    Frames(2000 - result.frames + 10);
    EXPECT_TRUE(
        Logged("[GameDataManager] HandleICloudSyncManagerDidReceiveNewDataEvent cloud data parsed saving new "
               "data as local"));
    EXPECT_FLOAT_EQ(Level(2)->Time(), result.time);
    EXPECT_FLOAT_EQ(Level(3)->Time(), 31.5f);
    EXPECT_TRUE(Logged("[Test] Updating leaderboard score for W0L04 time is 31.5"));
    // This level isn't played here, so its score can come from the merge alone: 31.5 s becomes
    // 31500.
    EXPECT_EQ(BestScore("W0L04"), 31500);
    EXPECT_EQ(BestScore("W0L03"), result.score);
    // The merged records went back to the cloud.
    Frames(5);
    // The save at the finish failed, so the played time in the slot shows that a new save followed
    // the merge; otherwise 99 s would still stand there.
    const std::optional<GameDynamicData> cloud = CloudCopy();
    ASSERT_TRUE(cloud);
    EXPECT_FLOAT_EQ(cloud->PlayersArray()->at(0)->WorldsArray()->at(0)->LevelsDataArray()->at(2)->Time(),
                    result.time);
}

TEST_F(ServicesScenarioTest, ACancelledSignInLeavesTheGameLocal) {
    _prepare = [](ScriptedGamesService& service) {
        service.SetSignInStatus(platform::SignInStatusEnum::Canceled);
    };
    Start();
    const AttemptResult result = _attempt->Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    Frames(3);
    EXPECT_TRUE(Logged("[GameDataManager] Could not authenticate user. TavrinSocial is not ready."));
    EXPECT_TRUE(Logged("[GameDataManager] Tavrin cloud not ready not saving cloud data"));
    EXPECT_FALSE(GameDataManager::IsTavrinCloudReady());
    // Counts requests, not results: without a sign-in the game must not even ask for a slot.
    EXPECT_EQ(_service->RequestCount("OpenSlot"), 0u);
    // Local saves go through a background writer, so its queue is emptied first; otherwise the
    // file might not exist yet when it is looked for.
    platform::BackgroundWriter::Current().Flush();
    EXPECT_TRUE(fs::exists(_folder / "GameDynamicData.dat"));
}

// A level whose three objectives were done before this finish: two seconds after the buttons the
// loading mark shows, then the three entries around the player take the objectives' place.
TEST_F(ServicesScenarioTest, TheLevelCompleteScreenShowsTheLeaderboardOfACompletedLevel) {
    // ReadSlot isn't delayed here, so the record with all objectives done can be merged while the
    // replay plays, before the finish is judged.
    _prepare = [](ScriptedGamesService& service) {
        GameDynamicData cloud;
        cloud.CurrentPlayerData().WorldData(0).SetLevelData(
            2, std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, 45.0f));
        LayCloudCopy(service, cloud);
        platform::GamesStore& store = service.Store();
        store.ReportScore(store.UseProfile("Zed")->id, BoardOf("W0L03"), 20000);
        // Makes the player current again after Zed's score was reported; otherwise the game would
        // sign in as Zed.
        store.UseProfile("Local Player");
    };
    Start();
    const AttemptResult result = _attempt->Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    // Places the player behind Zed, as a lower time ranks higher; the expected texts below rely on
    // that order.
    ASSERT_GT(result.score, 20000);
    platform::HeadlessRunner runner(_attempt->App());
    ASSERT_TRUE(runner.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));
    LevelCompleteLeaderboard* view = platform::FindObjectOfType<LevelCompleteLeaderboard>();
    ASSERT_TRUE(view);
    platform::Animator& animator =
        *platform::FindObjectOfType<LevelCompleteController>()->GetParts().animator;
    ASSERT_TRUE(runner.RunUntil([&] { return animator.GetBool("ShowLeaderboardLoading"); }, 600));
    ASSERT_TRUE(runner.RunUntil([&] { return !view->EveryoneTexts().names.empty(); }, 100));
    // Gives the change from objectives to leaderboard time to end, so the alpha below is read at
    // its final value.
    runner.RunFor(0.5);
    EXPECT_FALSE(animator.GetBool("ShowObjectives")) << "the leaderboard replaces the objectives";
    EXPECT_FALSE(animator.GetBool("ShowLeaderboardLoading"));
    platform::GameObject& block = view->GetGameObject();
    EXPECT_FLOAT_EQ(block.GetComponent<platform::CanvasGroup>()->Alpha(), 1.0f);
    const auto textOf = [&](const char* name) {
        return block.GetTransform().Find(name)->GetGameObject().GetComponent<platform::Text>()->GetText();
    };
    EXPECT_EQ(textOf("Names"), "1 - Zed\n2 - Local Player");
    const std::string mine = std::to_string(result.score);
    // Splits the score by digits: 23456 gives 23 and 456, hence 0:23.456. This works for
    // five-digit scores under 60000, that is, times from 10 s to just under a minute.
    EXPECT_EQ(textOf("Times"), "0:20.000\n0:" + mine.substr(0, 2) + "." + mine.substr(2));
}

}  // namespace
