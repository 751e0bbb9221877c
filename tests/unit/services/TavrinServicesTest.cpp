/*
 * Runs the game's service facades (social, cloud, leaderboards, numbered cloud saves, store and
 * back handling) against a scripted games service inside one application. A test sets the answer
 * the service will give, makes a request through a facade, and then runs frames, because most
 * answers arrive only while frames run. Cloud and leaderboard tests sign in first, since those
 * requests pass through the sign-in guard. Results are read from callbacks, events, the service's
 * request counts, stored settings and the application's log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/applekit/GameCenterManager.h"
#include "game/applekit/ICloudSyncManager.h"
#include "game/services/TavrinBackHandler.h"
#include "game/services/TavrinCloud.h"
#include "game/services/TavrinCloudSave.h"
#include "game/services/TavrinCloudStatusDisplay.h"
#include "game/services/TavrinConfig.h"
#include "game/services/TavrinDebug.h"
#include "game/services/TavrinHelper.h"
#include "game/services/TavrinSocial.h"
#include "game/services/store/TavrinStore.h"
#include "game/ui/LeaderboardsManager.h"
#include "platform/core/Application.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/serial/Base64.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedGamesService;
using platform::SignInStatusEnum;

// One application with a scripted games service and the social facade set up as the game does.
class TavrinServicesTest : public ::testing::Test {
protected:
    // The data folders are set before anything can store a value, and the scripted service is
    // installed before the start-up hooks run. The cast holds because the installed object is the
    // very one created here.
    void SetUp() override {
        platform::DataPaths::SetPersistentDataPath(_folder.Path());
        platform::DataPaths::SetSettingsPath(_folder.Path());
        _service = &static_cast<ScriptedGamesService&>(
            platform::GamesService::Install(_app, std::make_unique<ScriptedGamesService>()));
        RunTavrinStartupHooks();
    }
    // Auto sign-in is switched off before the facade starts, so a test decides for itself when a
    // sign-in begins.
    void Initialize() {
        TavrinSocial::SetShouldAutoSignIn(false);
        TavrinSocial::Initialize(std::make_shared<TavrinSocialGoogleImplementation>(false));
    }
    // Passes an empty callback, as only the resulting state matters, and one frame is enough for
    // the scripted answer. The fatal assertion leaves this helper only; the calling test goes on
    // after it.
    void SignIn() {
        Initialize();
        TavrinSocial::Authenticate(std::function<void(bool)>());
        Frames(1);
        ASSERT_TRUE(TavrinSocial::IsSignedIn());
    }
    // Each frame advances the application by 0.02 seconds, so 50 frames make one second of game
    // time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _app.RunFrame(0.02);
    }
    bool Logged(std::string_view text, platform::LogSeverityEnum severity = platform::LogSeverityEnum::Info) {
        return _app.GetLog().Contains(text, severity);
    }

    // Of this test alone: other test programs and checkouts run the same tests at the same time;
    // it outlives the application, which writes its settings there as it goes.
    testsupport::TempFolder _folder{"quillibar-tavrin"};
    platform::Application _app{platform::ApplicationConfig{.echoLog = false}};
    // Not owned: the application's installed service is held elsewhere, and this pointer only
    // gives access to its scripting calls.
    ScriptedGamesService* _service = nullptr;
};

TEST_F(TavrinServicesTest, GuardedSignInAnswersOnceAndStoresTheAutoSignInChoice) {
    Initialize();
    // Silent sign-in cancelled: the choice is stored as 0; a later success stores 1.
    _service->SetSignInStatus(SignInStatusEnum::Canceled);
    int successes = 0, failures = 0;
    // The guard returns false because the player is not signed in yet. The outcome follows through
    // exactly one of the two callbacks in a later frame.
    EXPECT_FALSE(TavrinSocial::Authenticate([&] { ++successes; }, [&] { ++failures; }));
    Frames(3);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinSocial::AutoSignInPrefKey, -1), 0);
    EXPECT_FALSE(TavrinSocial::IsSignedIn());

    // Clearing the scripted status lets the next sign-in succeed.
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
    // The sum is still one failure plus one success, so the third call invoked neither callback.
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
    // Counted after the interactive sign-in has been answered, so only requests made from here on
    // can raise the number.
    const std::size_t before = _service->RequestCount("Authenticate");
    // A null implementation would break the facade if it were taken over. The later request on
    // resume shows that the first one is still in use.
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
    // No frame runs before the check, so the refusal of empty bytes is delivered inside the call
    // itself.
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{}, [&](bool ok) { empty = ok; });
    EXPECT_EQ(empty, false);
    EXPECT_EQ(starts, 0) << "no events for empty bytes";
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{0xFF, 0x00, 0xC3}, [&](bool ok) { first = ok; });
    // The first save is still under way because no frame has run since it was asked for. This one
    // is turned away rather than queued, and the single entry in finishes shows that it raises no
    // finish event.
    TavrinCloud::SaveData("slot", std::vector<uint8_t>{1}, [&](bool ok) { second = ok; });
    EXPECT_EQ(second, false) << "busy: fails at once";
    EXPECT_TRUE(TavrinCloud::IsBusy());
    Frames(3);
    EXPECT_EQ(first, true);
    EXPECT_EQ(finishes, (std::vector<bool>{true}));
    CloudBytes loaded;
    TavrinCloud::LoadGameDataAsBytes("slot", [&](CloudBytes bytes) { loaded = bytes; });
    Frames(3);
    // The bytes include a zero and are not valid UTF-8, so treating them as text anywhere on the
    // way would cut or change them.
    EXPECT_EQ(loaded, (std::vector<uint8_t>{0xFF, 0x00, 0xC3})) << "bytes come back as they went";

    // A refused name fails like any failed request.
    std::optional<bool> bad;
    // The name would lead out of the slot folder. Besides the failed answer, the busy state has to
    // end, or each later operation would be turned away.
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
    // Starts as present but empty, so that the final check proves the callback delivered no value
    // at all, and not merely that nothing was assigned.
    CloudBytes loaded = std::vector<uint8_t>{};
    TavrinCloud::LoadGameDataAsBytes("slot", [&](CloudBytes bytes) {
        ++answers;
        loaded = bytes;
    });
    Frames(5);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(loaded);
    // The failed sign-in stops the operation at the guard, before any slot is opened.
    EXPECT_EQ(_service->RequestCount("OpenSlot"), 0u);
}

TEST_F(TavrinServicesTest, LocalCloudFilesSitInTheirOwnFolder) {
    TavrinCloudLocalImplementation local;
    std::optional<bool> saved;
    local.SaveGameData("GameDynamicData", {0xFF, 0xFE}, [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, true);
    // The save answers true before its file has to be on disk. The flush waits for the background
    // writer, so the file checks below do not race with it.
    platform::BackgroundWriter::Current().Flush();
    EXPECT_TRUE(fs::exists(fs::path(_folder.Path()) / "cloud" / "GameDynamicData.dat"));
    EXPECT_FALSE(fs::exists(fs::path(_folder.Path()) / "GameDynamicData.dat")) << "never the progress file";
    CloudBytes bytes;
    local.LoadGameData("GameDynamicData", [&](CloudBytes b) { bytes = b; });
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0xFE}));
    // A missing local file gives an empty vector, unlike the failed load from the games service
    // above, which gives no value.
    local.LoadGameData("missing", [&](CloudBytes b) { bytes = b; });
    EXPECT_EQ(bytes, std::vector<uint8_t>{});
    // The local implementation refuses a path out of its folder, and does so inside the call.
    local.SaveGameData("../escape", {1}, [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
}

TEST_F(TavrinServicesTest, FileSizesAndLogResults) {
    // Units step by 1024: 1023 stays in bytes, 1536 / 1024 gives 1.50KB, and 1048576 is 1024 *
    // 1024, or 1.00MB. Zero alone is written without decimals.
    const std::pair<float, const char*> sizes[] = {
        {0, "0B"}, {512, "512.00B"}, {1023, "1023.00B"}, {1536, "1.50KB"}, {1048576, "1.00MB"}};
    for (const auto& [length, text] : sizes) EXPECT_EQ(TavrinCloud::GetFileSizeString(length), text);
    TavrinDebug::LogResult(DebugTag::Social, "TavrinSocial", false, "Sign in", "timeout");
    EXPECT_TRUE(Logged("[TAVRIN] [SOCIAL] (from TavrinSocial) Sign in failed.Reason: timeout",
                       platform::LogSeverityEnum::Warning));
    // An empty source leaves out the "(from ...)" part and an empty reason leaves out the
    // "Reason:" part. Success is logged as information, failure as a warning.
    TavrinDebug::LogResult(DebugTag::CloudSave, "", true, "Save", "");
    EXPECT_TRUE(Logged("[TAVRIN] [CLOUDSAVE] Save succeeded."));
}

TEST_F(TavrinServicesTest, LocalRecordsOfLeaderboardsAndAchievements) {
    TavrinLeaderboard board{"W0L02", "", "g", ""};
    EXPECT_EQ(board.localScore(), 0);
    // The full value stays in memory, but the stored setting holds 32 bits: 5000000000 -
    // 4294967296 = 705032704.
    board.setLocalScore(5000000000);
    EXPECT_EQ(board.localScore(), 5000000000);
    EXPECT_EQ(board.LoadLocalScoreFromDisk(), 705032704) << "the low 32 bits are stored";
    TavrinLeaderboard precise{"x", "", "", ""};
    precise.localScore();
    // This is 2^24 + 1, the first whole number a float cannot hold, so it rounds to 16777216. Two
    // large scores that differ by one can therefore compare as equal.
    precise.setLocalScore(16777217);
    EXPECT_EQ(precise.score(), 16777216) << "compared in single precision";

    TavrinAchievement plain;
    plain.localIdentifier = "a";
    // An achievement that is not incremental reports full progress even before it is unlocked, as
    // the next check shows.
    EXPECT_EQ(plain.GetProgress(), 100.0);
    EXPECT_FALSE(plain.HasBeenUnlockedLocally());
    TavrinAchievement counted;
    counted.localIdentifier = "b";
    counted.achievementType = TavrinAchievement::AchievementType::Incremental;
    // Stored partial progress is enough to count as unlocked locally; it does not have to reach
    // 100.
    counted.StoreLocally(42.5);
    EXPECT_TRUE(counted.HasBeenUnlockedLocally());
    EXPECT_EQ(counted.GetProgress(), 42.5);

    EXPECT_TRUE(TavrinConfig::ShouldAutoSignIn());
    TavrinConfig::SetShouldAutoSignIn(false);
    EXPECT_EQ(platform::StoredSettings::GetInt(TavrinConfig::m_ShouldAutoSignInKey), 1);
}

// --- Leaderboards ---------------------------------------------------------------------------

struct Answer {
    // Counts the calls, so a test can tell no answer from one answer and from a repeated one.
    int calls = 0;
    bool error = false;
    std::string id;
    std::shared_ptr<const CombinedLeaderboard> board;
};

// The callback keeps a reference, so the Answer must stay alive until the request has been
// answered or the test stops running frames.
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
    // Without a sign-in, a normal request is answered with an error inside the call. The
    // cache-only request below behaves differently: with nothing cached its callback is never
    // called.
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", false, Into(notSignedIn));
    EXPECT_EQ(notSignedIn.calls, 1);
    EXPECT_TRUE(notSignedIn.error);
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(cacheOnly));
    Frames(3);
    EXPECT_EQ(cacheOnly.calls, 0) << "nothing cached: no answer";

    SignIn();
    platform::GamesStore& store = _service->Store();
    // UseProfile also switches the store's current player, so the local player has to be selected
    // again before a score is reported in its name.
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
    // Zed's 20000 ranks above 26650, so the lower score is the better one on this board.
    EXPECT_EQ(loaded.board->EveryoneLeaderboard[1].rank, 2.0);
    // Stored with its time: a cache-only request now answers, and so does a normal one, until
    // the extract is older than five minutes.
    Answer cached;
    const std::size_t loads = _service->RequestCount("LoadScores");
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(cached));
    // The very same object comes back without a frame having run, so the answer was taken from the
    // cache and not built again.
    EXPECT_EQ(cached.board, loaded.board);
    // Dividing the cache time by the frame length gives the frames needed to reach the limit. At
    // 300 seconds that is about 15000, and the 5 extra frames add 0.1 seconds to pass it.
    Frames(static_cast<int>(LeaderboardsManager::kMaxCacheTime / 0.02f) + 5);
    Answer stale;
    boards.Load3ScoresAroundCurrentPlayerInLeaderboard("board", true, Into(stale));
    EXPECT_EQ(stale.calls, 0);
    // Neither the cached nor the outdated request reached the service: a cache-only request does
    // not fall back to loading.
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
    // The service lists the unranked local player first and Bob before Ann on a tied rank. Bob was
    // created after Ann, so the order expected below can only come from this list and not from the
    // order of creation.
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
    // A rank of -1 means that the service gave none. The row is moved to the end and gets the
    // lowest known rank plus one, here 4 + 1 = 5.
    EXPECT_EQ(rows[2].rank, 5.0) << "one below the lowest rank";
}

TEST_F(TavrinServicesTest, AFailedSignInBeforeALoadAnswersWithAnError) {
    // The facade has to count as signed in first, otherwise the request would fail at once, before
    // the service's own sign-in is tried.
    SignIn();
    _service->SignOutExternally();  // still signed in for the facade, not for the service
    _service->SetSignInStatus(SignInStatusEnum::InternalError);
    Answer answer;
    LeaderboardsManager::Instance()->Load3ScoresAroundCurrentPlayerInLeaderboard("board", false,
                                                                                 Into(answer));
    // The load finds the service signed out, tries to authenticate and gets the scripted error.
    // The caller must still receive one answer, or a screen waiting for it would never finish.
    Frames(3);
    EXPECT_TRUE(Logged("[Test] Not authenticated can't load leaderboard"));
    EXPECT_TRUE(Logged("Failed to authenticate before leaderboard load InternalError",
                       platform::LogSeverityEnum::Error));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.error);
}

// Numbered text slots: "CloudSave_n" holding "<time>**<text>"; a load of every slot keeps the
// numbered ones by their number and skips the game's own slot.
TEST_F(TavrinServicesTest, CloudSaveSlotsAreNumberedTexts) {
    std::tm newYear{};
    newYear.tm_year = 2016 - 1900;
    newYear.tm_mday = 1;
    // A negative value lets mktime work out whether daylight saving applies. The month stays 0,
    // which is January.
    newYear.tm_isdst = -1;
    // 31536000 is 365 * 86400, so the time is counted in seconds from 2015-01-01 00:00 on the
    // local clock, and the result does not depend on the time zone of the machine.
    EXPECT_EQ(TavrinCloudSave::GetUpdatedTime(static_cast<int64_t>(std::mktime(&newYear))), 31536000)
        << "2016-01-01 00:00 on the local clock";
    // Only the first "**" separates the time from the text, so a text may contain the mark itself.
    // A payload without the mark is refused below.
    const auto split = TavrinCloudSave::SplitPayload({'1', '0', '*', '*', 'a', '*', '*', 'b'});
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first, 10);
    EXPECT_EQ(split->second, "a**b");
    EXPECT_FALSE(TavrinCloudSave::SplitPayload({'a', 'b'}));
    EXPECT_EQ(TavrinCloudSave::SlotNumber("CloudSave_3"), 3);
    // In turn: another prefix, no number, a letter, a negative number and one too large for an
    // int.
    for (const char* other :
         {"GameDynamicData", "CloudSave_", "CloudSave_x", "CloudSave_-1", "CloudSave_99999999999"})
        EXPECT_FALSE(TavrinCloudSave::SlotNumber(other)) << other;

    SignIn();
    TavrinCloud::Initialize(std::make_shared<TavrinCloudGoogleImplementation>(
        platform::ConflictStrategyEnum::UseMostRecentlySaved));
    TavrinCloudSave saves;
    saves.Save(7, "abc");
    Frames(4);
    EXPECT_TRUE(Logged("[CloudSave] Cloud save was successfully saved: CloudSave_7\n[CloudSave] Data:abc"));
    CloudBytes stored;
    // Reads the slot through the plain cloud facade, which hands back the raw payload with its
    // time in front of the text.
    TavrinCloud::LoadGameDataAsBytes("CloudSave_7", [&](CloudBytes bytes) { stored = bytes; });
    Frames(4);
    ASSERT_TRUE(stored);
    const auto payload = TavrinCloudSave::SplitPayload(*stored);
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->second, "abc");
    // The clock moves on between the save and this check, so the times only have to agree within
    // 60 seconds.
    EXPECT_NEAR(
        static_cast<double>(payload->first),
        static_cast<double>(TavrinCloudSave::GetUpdatedTime(static_cast<int64_t>(std::time(nullptr)))), 60);

    // Saved as 5 and then 2, with the later time on 2, so the sorted result below can come neither
    // from the order of saving nor from the times.
    for (const auto& [slot, text] :
         {std::pair{"CloudSave_5", "100**five"}, std::pair{"CloudSave_2", "200**two"},
          std::pair{"GameDynamicData", "not ours"}}) {
        TavrinCloud::SaveData(slot, std::string(text), {});
        // Only one cloud operation may run at a time, so each save has to end before the next is
        // asked for.
        Frames(4);
    }
    // A second object starts with no cached files, so whatever it lists was loaded from the cloud.
    // The slots take several frames, as they are read one by one.
    TavrinCloudSave fresh;
    bool finished = false;
    fresh.CacheCloudSaveFiles([&] { finished = true; });
    Frames(30);
    ASSERT_TRUE(finished);
    std::vector<std::pair<int, std::string>> cached;
    for (const auto& file : fresh.GetCloudSaveFiles()) cached.emplace_back(file.saveID, file.data);
    EXPECT_EQ(cached, (std::vector<std::pair<int, std::string>>{{2, "two"}, {5, "five"}, {7, "abc"}}));
    fresh.Delete(5);
    Frames(4);
    EXPECT_TRUE(Logged("[CloudSave] Cloud save deleted: CloudSave_5"));
    // No frame runs before the check: the slot has already left the object's cached list, so the
    // warning comes without asking the service.
    fresh.Delete(5);
    EXPECT_TRUE(Logged("[CloudSave] Could not delete cloud save. Cloud save does not exist.",
                       platform::LogSeverityEnum::Warning));
    fresh.DeleteAll();
    Frames(20);
    EXPECT_TRUE(fresh.GetCloudSaveFiles().empty());
    // Empty text is refused before any slot is written, and the caller learns of it through the
    // log.
    saves.Save(1, "");
    EXPECT_TRUE(Logged("[CloudSave] Could not save cloud save. No data was provided.",
                       platform::LogSeverityEnum::Warning));
}

// The indicator shows the operation while it runs and hides when it ends.
TEST_F(TavrinServicesTest, CloudStatusShowsWhileSaving) {
    SignIn();
    TavrinCloud::Initialize(std::make_shared<TavrinCloudGoogleImplementation>(
        platform::ConflictStrategyEnum::UseMostRecentlySaved));
    TavrinCloudStatusDisplay& display = MakeTavrinCloudStatusDisplay();
    EXPECT_EQ(&MakeTavrinCloudStatusDisplay(), &display) << "one per run";
    EXPECT_FALSE(display.IsActive());
    EXPECT_EQ(display.canvasGroup->Alpha(), 0.0f);
    // The start event is raised inside the call, so the display is already visible before the
    // first frame. The frames below complete the save and hide it.
    TavrinCloud::SaveData("slot", std::string("x"), {});
    EXPECT_TRUE(display.IsActive());
    EXPECT_EQ(display.text->GetText(), "SAVE");
    EXPECT_EQ(display.canvasGroup->Alpha(), 1.0f);
    Frames(4);
    EXPECT_FALSE(display.IsActive());
    EXPECT_EQ(display.canvasGroup->Alpha(), 0.0f);
}

// A back action runs once on Escape, unless it set another of a different name; a second
// handler in a scene is a duplicate and goes.
TEST_F(TavrinServicesTest, BackActionsRunOnceUnlessReplaced) {
    platform::InputModule::Install(_app);
    platform::ScriptedInput& keys = platform::InputModule::Current()->Scripted();
    // Down and up each get a frame of their own. Without the frame after the release, the next
    // press might not be seen as a new one.
    const auto press = [&] {
        keys.KeyDown(platform::KeyCodeEnum::Escape);
        Frames(1);
        keys.KeyUp(platform::KeyCodeEnum::Escape);
        Frames(1);
    };
    ASSERT_TRUE(TavrinBackHandler::Instance()) << "made by the start-up steps";
    int ran = 0;
    // Pressed twice but run once: the action is cleared after it has run, so the second press
    // finds none.
    TavrinBackHandler::SetBackAction("Close", [&] { ++ran; });
    press();
    press();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(TavrinBackHandler::BackActionName(), "");
    TavrinBackHandler::SetBackAction("First", [&] {
        ++ran;
        TavrinBackHandler::SetBackAction("Second", [&] { ran += 10; });
    });
    press();
    EXPECT_EQ(TavrinBackHandler::BackActionName(), "Second") << "a new action of another name stays";
    press();
    // Close added 1, First added 1 and Second added 10.
    EXPECT_EQ(ran, 12);
    // The handler tells a replacement by its name alone. An action that sets a new one under its
    // own name therefore loses it when the handler clears up afterwards.
    TavrinBackHandler::SetBackAction("Again", [&] { TavrinBackHandler::SetBackAction("Again", [&] {}); });
    press();
    EXPECT_EQ(TavrinBackHandler::BackActionName(), "") << "one of the same name is cleared";

    // One frame is enough for the second handler to notice the existing one, log the warning and
    // remove itself.
    platform::GameObject::Create("Duplicate").AddComponent<TavrinBackHandler>();
    Frames(1);
    EXPECT_TRUE(Logged("[TavrinSingleton] game::TavrinBackHandler was a duplicate singleton!",
                       platform::LogSeverityEnum::Warning));
    EXPECT_EQ(platform::FindObjectsOfType<TavrinBackHandler>().size(), 1u);
}

// The store switched on starts with nothing to sell: it says so once and reports a failed start.
TEST_F(TavrinServicesTest, StoreStartsFailedAndFindsItsProducts) {
    TavrinConfig* config = TavrinConfig::Instance();
    ASSERT_TRUE(config);
    config->SetUsesTavrinStore(true);
    // These products come from the configuration, not from a shop, so they can be looked up even
    // though the store fails to start.
    config->SetTavrinProducts(
        {{"coins", TavrinProduct::ProductType::Consumable, 100, "a.coins", "g.coins"},
         {"noads", TavrinProduct::ProductType::Nonconsumable, 1, "a.noads", "g.noads"}});
    int failed = 0;
    auto subscription = TavrinStore::OnStoreInitializationFailed().Subscribe([&] { ++failed; });
    TavrinStore::BeginAutoInitialize();
    Frames(3);
    EXPECT_EQ(failed, 1);
    TavrinStore& store = *TavrinStore::Instance();
    // Starting a store that has already failed does not raise the failure event again.
    store.Initialize();
    EXPECT_EQ(failed, 1) << "once";
    EXPECT_FALSE(store.IsProductPurchased("noads"));
    // A known product without shop data gets a default price instead of an error.
    EXPECT_EQ(store.GetPrice("noads"), TavrinPrice{});
    const auto found = store.GetTavrinProduct("noads");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->googleIdentifer, "g.noads");
    EXPECT_FALSE(store.GetTavrinProduct("gems"));
    EXPECT_TRUE(Logged("[TavrinStore] GetTavrinProduct, could not find TavrinProduct with given id: gems",
                       platform::LogSeverityEnum::Warning));
    // The switch sits on the shared configuration instance, so it is put back once the store has
    // been checked.
    config->SetUsesTavrinStore(false);
}

TEST_F(TavrinServicesTest, ICloudDataFromTheNativeLayerIsStrictBase64) {
    ICloudSyncManager& manager = *ICloudSyncManager::Instance();
    std::vector<std::vector<uint8_t>> received;
    auto subscription = manager.ICloudSyncManagerDidReceiveNewDataEvent.Subscribe(
        [&](std::vector<uint8_t> b) { received.push_back(b); });
    manager.NewGameDynamicDataLoadedHandler(platform::Base64::Encode(std::vector<uint8_t>{0, 1, 0xFF}));
    // Text that does not decode raises no event at all, so receivers never get partial or empty
    // data from it. Only the first call shows up in the result.
    manager.NewGameDynamicDataLoadedHandler("not base64!");
    EXPECT_EQ(received, (std::vector<std::vector<uint8_t>>{{0, 1, 0xFF}}));
}

// The Game Center manager follows the social facade: a sign-in raises its authenticate event
// once (screens reload on it), a sign-out its other event, once however often it is seen.
TEST_F(TavrinServicesTest, GameCenterManagerFollowsTheSignIn) {
    GameCenterManager& center = *GameCenterManager::Instance();
    int in = 0, out = 0;
    auto s1 = center.LocalPlayerDidAuthenticateEvent.Subscribe([&] { ++in; });
    auto s2 = center.LocalPlayerDidUnauthenticateEvent.Subscribe([&] { ++out; });
    SignIn();
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(center.IsLocalPlayerAuthenticated());
    _service->SignOutExternally();
    // The facade reports the change on each query while the player is signed out, so two queries
    // give two reports. The manager has to remember its own state to pass on just one.
    TavrinSocial::IsAuthenticated();
    TavrinSocial::IsAuthenticated();
    EXPECT_EQ(out, 1);
    EXPECT_FALSE(center.IsLocalPlayerAuthenticated());
}

}  // namespace
}  // namespace game
