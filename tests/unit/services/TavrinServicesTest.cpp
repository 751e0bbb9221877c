#include <gtest/gtest.h>

#include <filesystem>

#include "game/services/TavrinCloud.h"
#include "game/services/TavrinConfig.h"
#include "game/services/TavrinDebug.h"
#include "game/services/TavrinHelper.h"
#include "game/services/TavrinSocial.h"
#include "game/ui/LeaderboardsManager.h"
#include "platform/core/Application.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedGamesService;
using platform::SignInStatusEnum;

// One application with a scripted games service and the social facade set up as the game does.
class TavrinServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = fs::path(::testing::TempDir()) /
                  ("tavrin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        platform::DataPaths::SetPersistentDataPath(_folder.string());
        platform::DataPaths::SetSettingsPath(_folder.string());
        _service = &static_cast<ScriptedGamesService&>(
            platform::GamesService::Install(_app, std::make_unique<ScriptedGamesService>()));
        RunTavrinStartupHooks();
    }
    void Initialize() {
        TavrinSocial::SetShouldAutoSignIn(false);
        TavrinSocial::Initialize(std::make_shared<TavrinSocialGoogleImplementation>(false));
    }
    void SignIn() {
        Initialize();
        TavrinSocial::Authenticate(std::function<void(bool)>());
        Frames(1);
        ASSERT_TRUE(TavrinSocial::IsSignedIn());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app.RunFrame(0.02);
    }
    bool Logged(std::string_view text, platform::LogSeverityEnum severity = platform::LogSeverityEnum::Info) {
        return _app.GetLog().Contains(text, severity);
    }

    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    fs::path _folder;
    ScriptedGamesService* _service = nullptr;
};

TEST_F(TavrinServicesTest, GuardedSignInAnswersOnceAndStoresTheAutoSignInChoice) {
    Initialize();
    // Silent sign-in cancelled: the choice is stored as 0; a later success stores 1.
    _service->SetSignInStatus(SignInStatusEnum::Canceled);
    int successes = 0, failures = 0;
    EXPECT_FALSE(TavrinSocial::Authenticate([&] { ++successes; }, [&] { ++failures; }));
    Frames(3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinSocial::AutoSignInPrefKey, -1), 0);
    EXPECT_FALSE(TavrinSocial::IsSignedIn());

    _service->SetSignInStatus(std::nullopt);
    EXPECT_FALSE(TavrinSocial::Authenticate([&] { ++successes; }, [&] { ++failures; }));
    Frames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(TavrinSocial::IsSignedIn());
    EXPECT_TRUE(TavrinSocial::HasAuthenticatedBefore());
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinSocial::AutoSignInPrefKey, -1), 1);
    // Signed in: the guard passes at once and calls neither.
    EXPECT_TRUE(TavrinSocial::Authenticate([&] { ++successes; }, [&] { ++failures; }));
    Frames(3);
    EXPECT_EQ(successes + failures, 2);

    // The service signs the player out: every query raises the change while it lasts.
    std::vector<bool> changes;
    auto subscription =
        TavrinSocial::AuthenticationStatusChanged().Subscribe([&](bool v) { changes.push_back(v); });
    _service->SignOutExternally();
    TavrinSocial::IsAuthenticated();
    TavrinSocial::IsAuthenticated();
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(TavrinServicesTest, SecondInitializeChangesNothingAndResumeSignsInSilently) {
    Initialize();
    TavrinSocial::SetShouldAutoSignIn(true);  // asks for an interactive sign-in
    Frames(2);
    const std::size_t before = _service->RequestCount("Authenticate");
    TavrinSocial::Initialize(nullptr);
    EXPECT_TRUE(TavrinSocial::IsInitialized());
    _service->SignOutExternally();
    _app.SetPaused(true);
    _app.SetPaused(false);
    EXPECT_EQ(_service->RequestCount("Authenticate"), before + 1) << "the resume asked again";
}

TEST_F(TavrinServicesTest, CloudOperationsRunOneAtATimeAfterTheGuard) {
    SignIn();
    TavrinCloud::Initialize(std::make_shared<TavrinCloudGoogleImplementation>(
        platform::ConflictStrategyEnum::UseMostRecentlySaved));
    int starts = 0;
    std::vector<bool> finishes;
    auto s1 = TavrinCloud::GameDataSaveStart().Subscribe([&] { ++starts; });
    auto s2 = TavrinCloud::GameDataSaveFinish().Subscribe([&](bool ok) { finishes.push_back(ok); });

    std::optional<bool> empty, first, second;
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{}, [&](bool ok) { empty = ok; });
    EXPECT_EQ(empty, false);
    EXPECT_EQ(starts, 0) << "no events for empty bytes";
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{0xFF, 0x00, 0xC3}, [&](bool ok) { first = ok; });
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{1}, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false) << "busy: fails at once";
    EXPECT_TRUE(TavrinCloud::IsBusy());
    Frames(3);
    EXPECT_EQ(first, true);
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    CloudBytes loaded;
    TavrinCloud::LoadGameDataAsBytes("slot", [&](CloudBytes bytes) { loaded = bytes; });
    Frames(3);
    EXPECT_EQ(loaded, (std::vector<uint8_t>{0xFF, 0x00, 0xC3})) << "bytes come back as they went";

    // A refused name fails like any failed request.
    std::optional<bool> bad;
    TavrinCloud::SaveData("../progress", std::vector<uint8_t>{1}, [&](bool ok) { bad = ok; });
    Frames(3);
    EXPECT_EQ(bad, false);
    EXPECT_FALSE(TavrinCloud::IsBusy());
}

TEST_F(TavrinServicesTest, CloudFailsWhenTheSignInFails) {
    Initialize();
    _service->SetSignInStatus(SignInStatusEnum::InternalError);
    TavrinCloud::Initialize(std::make_shared<TavrinCloudGoogleImplementation>(
        platform::ConflictStrategyEnum::UseMostRecentlySaved));
    int answers = 0;
    CloudBytes loaded = std::vector<uint8_t>{};
    TavrinCloud::LoadGameDataAsBytes("slot", [&](CloudBytes bytes) {
        ++answers;
        loaded = bytes;
    });
    Frames(5);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(_service->RequestCount("OpenSlot"), 0u);
}

TEST_F(TavrinServicesTest, LocalCloudFilesSitInTheirOwnFolder) {
    TavrinCloudLocalImplementation local;
    std::optional<bool> saved;
    local.SaveGameData("GameDynamicData", {0xFF, 0xFE}, [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, true);
    platform::BackgroundWriter::Current().Flush();
    EXPECT_TRUE(fs::exists(_folder / "cloud" / "GameDynamicData.dat"));
    EXPECT_FALSE(fs::exists(_folder / "GameDynamicData.dat")) << "never the progress file";
    CloudBytes bytes;
    local.LoadGameData("GameDynamicData", [&](CloudBytes b) { bytes = b; });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0xFE}));
    local.LoadGameData("missing", [&](CloudBytes b) { bytes = b; });
    EXPECT_EQ(bytes, std::vector<uint8_t>{});
    local.SaveGameData("../escape", {1}, [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
}

TEST_F(TavrinServicesTest, FileSizesAndLogResults) {
    const std::pair<float, const char*> sizes[] = {
        {0, "0B"}, {512, "512.00B"}, {1023, "1023.00B"}, {1536, "1.50KB"}, {1048576, "1.00MB"}};
    for (const auto& [length, text] : sizes) EXPECT_EQ(TavrinCloud::GetFileSizeString(length), text);
    TavrinDebug::LogResult(DebugTag::Social, "TavrinSocial", false, "Sign in", "timeout");
    EXPECT_TRUE(Logged("[TAVRIN] [SOCIAL] (from TavrinSocial) Sign in failed.Reason: timeout",
                       platform::LogSeverityEnum::Warning));
    TavrinDebug::LogResult(DebugTag::CloudSave, "", true, "Save", "");
    EXPECT_TRUE(Logged("[TAVRIN] [CLOUDSAVE] Save succeeded."));
}

TEST_F(TavrinServicesTest, LocalRecordsOfLeaderboardsAndAchievements) {
    TavrinLeaderboard board{"W0L02", "", "g", ""};
    EXPECT_EQ(board.localScore(), 0);
    board.setLocalScore(5000000000);
    EXPECT_EQ(board.localScore(), 5000000000);
    EXPECT_EQ(board.LoadLocalScoreFromDisk(), 705032704) << "the low 32 bits are stored";
    TavrinLeaderboard precise{"x", "", "", ""};
    precise.localScore();
    precise.setLocalScore(16777217);
    EXPECT_EQ(precise.score(), 16777216) << "compared in single precision";

    TavrinAchievement plain;
    plain.localIdentifier = "a";
    EXPECT_EQ(plain.GetProgress(), 100.0);
    EXPECT_FALSE(plain.HasBeenUnlockedLocally());
    TavrinAchievement counted;
    counted.localIdentifier = "b";
    counted.achievementType = TavrinAchievement::AchievementType::Incremental;
    counted.StoreLocally(42.5);
    EXPECT_TRUE(counted.HasBeenUnlockedLocally());
    EXPECT_EQ(counted.GetProgress(), 42.5);

    EXPECT_TRUE(TavrinConfig::ShouldAutoSignIn());
    TavrinConfig::SetShouldAutoSignIn(false);
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinConfig::m_ShouldAutoSignInKey), 1);
}

// --- Leaderboards ---------------------------------------------------------------------------

struct Answer {
    int calls = 0;
    bool error = false;
    std::string id;
    std::shared_ptr<const CombinedLeaderboard> board;
};

LeaderboardsManager::Completion Into(Answer& answer) {
    return [&answer](bool error, const std::string& id, std::shared_ptr<const CombinedLeaderboard> board) {
        ++answer.calls;
        answer.error = error;
        answer.id = id;
        answer.board = std::move(board);
    };
}

TEST_F(TavrinServicesTest, LeaderboardRequestsAnswerFromCacheServiceOrWithAnError) {
    LeaderboardsManager& boards = *LeaderboardsManager::Instance();
    Answer notSignedIn, cacheOnly;
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", false, Into(notSignedIn));
    EXPECT_EQ(notSignedIn.calls, 1);
    EXPECT_TRUE(notSignedIn.error);
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(cacheOnly));
    Frames(3);
    EXPECT_EQ(cacheOnly.calls, 0) << "nothing cached: no answer";

    SignIn();
    platform::GamesStore& store = _service->Store();
    const std::string other = store.UseProfile("Zed")->id;
    store.ReportScore(other, "board", 20000);
    store.UseProfile("Local Player");
    boards.ReportScore("board", 26650);
    Frames(2);
    EXPECT_TRUE(Logged("report score to leaderboard board successful with score 26650"));
    Answer loaded;
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", false, Into(loaded));
    Frames(4);
    ASSERT_EQ(loaded.calls, 1);
    ASSERT_TRUE(loaded.board);
    EXPECT_EQ(loaded.id, "board");
    ASSERT_EQ(loaded.board->EveryoneLeaderboard.size(), 2u);
    EXPECT_EQ(loaded.board->EveryoneLeaderboard[0].displayName, "Zed");
    EXPECT_EQ(loaded.board->EveryoneLeaderboard[1].formattedScore, "26650");
    EXPECT_EQ(loaded.board->EveryoneLeaderboard[1].rank, 2.0);
    // Stored with its time: a cache-only request now answers, and so does a normal one, until
    // the extract is older than five minutes.
    Answer cached;
    const std::size_t loads = _service->RequestCount("LoadScores");
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(cached));
    EXPECT_EQ(cached.board, loaded.board);
    Frames(static_cast<int>(LeaderboardsManager::kMaxCacheTime / 0.02f) + 5);
    Answer stale;
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(stale));
    EXPECT_EQ(stale.calls, 0);
    EXPECT_EQ(_service->RequestCount("LoadScores"), loads);
}

TEST_F(TavrinServicesTest, LeaderboardRowsWithoutRankOrWithTiesAreKept) {
    SignIn();
    platform::GamesStore& store = _service->Store();
    const std::string a = store.UseProfile("Ann")->id, b = store.UseProfile("Bob")->id;
    const std::string me = store.UseProfile("Local Player")->id;
    platform::GamesScoresResult tied;
    tied.valid = true;
    tied.playerScore = platform::GamesScore{me, -1, 50000, "50000"};
    tied.scores = {{me, -1, 50000, "50000"}, {b, 4, 30000, "30000"}, {a, 4, 30000, "30000"}};
    _service->SetScoresAnswer(tied);
    Answer loaded;
    LeaderboardsManager::Instance()->Load3ScoresAroundCurrentPlayerInLeaderboard("board", false,
                                                                                 Into(loaded));
    Frames(4);
    ASSERT_TRUE(loaded.board);
    const auto& rows = loaded.board->EveryoneLeaderboard;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].displayName, "Bob");
    EXPECT_EQ(rows[1].displayName, "Ann");
    EXPECT_EQ(rows[2].playerId, me);
    EXPECT_EQ(rows[2].rank, 5.0) << "one below the lowest rank";
}

TEST_F(TavrinServicesTest, AFailedSignInBeforeALoadAnswersWithAnError) {
    SignIn();
    _service->SignOutExternally();  // still signed in for the facade, not for the service
    _service->SetSignInStatus(SignInStatusEnum::InternalError);
    Answer answer;
    LeaderboardsManager::Instance()->Load3ScoresAroundCurrentPlayerInLeaderboard("board", false,
                                                                                 Into(answer));
    Frames(3);
    EXPECT_TRUE(Logged("[Test] Not authenticated can't load leaderboard"));
    EXPECT_TRUE(Logged("Failed to authenticate before leaderboard load InternalError",
                       platform::LogSeverityEnum::Error));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.error);
}

}  // namespace
}  // namespace game
