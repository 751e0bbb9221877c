/*
 * Exercises the games service from the bottom up: cleaning of player names, the SQLite store, the
 * local service that runs the store on a worker, and the null and scripted services. Store tests
 * call methods and check the returned values at once. Service tests pass callbacks that write to
 * local variables, then let answers arrive through WaitForAnswers, RunFrame or Quit before
 * checking them. Databases live in memory or in a folder named after the test and the process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Application.h"
#include "platform/device/games/GamesStore.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/device/games/NullGamesService.h"
#include "platform/device/games/PlayerName.h"
#include "platform/device/games/ScriptedGamesService.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// The process id keeps parallel runs apart, and the removal clears leftovers of an earlier process
// that had the same id. Two tests in one process need different names, or the later call deletes
// the folder of the earlier one.
fs::path Folder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("games-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Real-time bounds that only a hang reaches: on a machine busy with builds one committed
// transaction can take seconds, which must not turn into a time-out or a cut quit.
constexpr LocalGamesService::Limits kPatient{.requestSeconds = 600, .quitSeconds = 600};

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After a
// failed open the error is reported and the caller receives a null store. The path ":memory:"
// makes SQLite keep a private database that vanishes with its connection.
std::unique_ptr<GamesStore> OpenStore(const fs::path& path) {
    GamesStore::OpenResult opened = GamesStore::Open(path.string());
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

TEST(PlayerName, KeepsOnlyPrintableTextCutByCodePoints) {
    struct Case {
        std::string in, out;
    };
    // Removing the escape character leaves "[31m" behind, since those characters are printable.
    // The byte FF cannot occur in UTF-8, and the final C3 lacks its second byte, so both are
    // dropped. The literal before "evil" is split because "e" is a hex digit and would otherwise
    // be taken into the escape \xAE.
    const Case cases[] = {
        {"Anna", "Anna"},
        {"  Anna  ", "Anna"},
        {"A\x01n\x1b[31mna", "An[31mna"},  // control characters
        {"\xE2\x80\xAE"
         "evil\xE2\x80\xAC",
         "evil"},                                  // U+202E override, U+202C pop
        {"x\xE2\x81\xA6y\xE2\x80\x8Ez", "xyz"},    // U+2066 isolate, U+200E mark
        {"Bj\xC3\xB6rn\xFF\xC3", "Bj\xC3\xB6rn"},  // damaged bytes dropped
        {"\xC2\x85line", "line"},                  // C1 control (U+0085)
        {std::string(40, 'a'), std::string(32, 'a')},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
    };
    for (const Case& k : cases) EXPECT_EQ(SanitizePlayerName(k.in, 32), k.out) << k.in;
    // A cut never splits a character: 3 code points of 3 bytes each.
    EXPECT_EQ(SanitizePlayerName("\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", 3).size(), 9u);
}

TEST(GamesStore, RanksBestScoresAroundThePlayer) {
    auto store = OpenStore(":memory:");
    std::vector<std::string> ids;
    // The ids follow the order of the names: index 0 is Ann and index 4 is Eve.
    for (const char* name : {"Ann", "Ben", "Cid", "Dot", "Eve"}) ids.push_back(store->UseProfile(name)->id);
    // Ann 30 s, Ben 20 s, Cid 40 s, Dot 20 s (later: ranks after Ben), Eve none.
    store->ReportScore(ids[0], "board", 30000);
    store->ReportScore(ids[1], "board", 20000);
    store->ReportScore(ids[2], "board", 40000);
    store->ReportScore(ids[3], "board", 20000);
    // A slower finish keeps the better score, and still succeeds.
    EXPECT_TRUE(store->ReportScore(ids[0], "board", 35000));
    // An empty board name and a negative score are refused, unlike the slower finish above, which
    // is valid but changes nothing.
    EXPECT_FALSE(store->ReportScore(ids[0], "", 1000));
    EXPECT_FALSE(store->ReportScore(ids[0], "board", -1));

    // The board reads Ben 1, Dot 2, Ann 3, Cid 4. A window of 3 around Ann takes one row on either
    // side, hence ranks 2 to 4.
    const GamesScoresResult around = store->Scores(ids[0], "board", 3);
    ASSERT_TRUE(around.valid);
    ASSERT_TRUE(around.playerScore);
    EXPECT_EQ(around.playerScore->rank, 3);
    EXPECT_EQ(around.playerScore->value, 30000);
    ASSERT_EQ(around.scores.size(), 3u);
    EXPECT_EQ(around.scores[0].userId, ids[3]);
    EXPECT_EQ(around.scores[1].userId, ids[0]);
    EXPECT_EQ(around.scores[2].userId, ids[2]);
    EXPECT_EQ(around.scores[0].rank, 2);
    // The best player's window stays inside the board; a player without a score sees the top.
    EXPECT_EQ(store->Scores(ids[1], "board", 3).scores[0].rank, 1);
    const GamesScoresResult none = store->Scores(ids[4], "board", 3);
    EXPECT_FALSE(none.playerScore);
    EXPECT_EQ(none.scores.front().userId, ids[1]);
    // Index 1 is the second row, so the tie at 20 seconds is broken here in the same way as in
    // Scores.
    EXPECT_EQ(store->TopScores("board", 10).at(1).second, "Dot");
}

TEST(GamesStore, FormatsScoresAsMillisecondsOrTheGamesTime) {
    // Below one minute the plain millisecond count is shown, and from 60000 on minutes, seconds
    // and milliseconds. For 123456, two minutes take 120000 and the remaining 3456 become 03.456.
    const std::pair<int64_t, const char*> cases[] = {
        {123, "123"}, {26650, "26650"}, {59999, "59999"}, {60000, "1:00.000"}, {123456, "2:03.456"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(FormatScoreMilliseconds(ms), text);
}

TEST(GamesStore, AchievementsOnlyGrowUntilReset) {
    auto store = OpenStore(":memory:");
    const std::string me = store->UseProfile("Ann")->id;
    EXPECT_TRUE(store->ReportAchievement(me, "a", 50));
    // A lower percentage is accepted without an error, but the stored 50 stays.
    EXPECT_TRUE(store->ReportAchievement(me, "a", 20));
    // Values above 100 are capped, so 250 is read back as 100.
    EXPECT_TRUE(store->ReportAchievement(me, "b", 250));
    // NaN compares false with both bounds, so a range clamp would let it through; it has to be
    // refused separately.
    EXPECT_FALSE(store->ReportAchievement(me, "c", std::nan("")));
    EXPECT_FALSE(store->ReportAchievement(me, "", 100));
    const auto list = store->Achievements(me);
    // The refused reports must leave no entry behind, which is why just "a" and "b" are listed.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].percent, 50.0);
    EXPECT_EQ(list[1].percent, 100.0);
    EXPECT_TRUE(store->ResetAchievements(me));
    EXPECT_TRUE(store->Achievements(me).empty());
}

TEST(GamesStore, SlotsKeepBytesVerbatimAndRefuseBadNames) {
    auto store = OpenStore(":memory:");
    const std::string me = store->UseProfile("Ann")->id;
    // OpenSlot returns a status and the metadata that ReadSlot and CommitSlot need, so a slot has
    // to be opened first.
    auto [status, slot] = store->OpenSlot(me, "GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved);
    ASSERT_EQ(status, SavedGameStatusEnum::Success);
    EXPECT_TRUE(store->ReadSlot(me, slot).second.empty()) << "a new slot reads as empty";
    // The zero bytes at the start and in the middle would cut the data short if it were handled as
    // a C string.
    const std::vector<uint8_t> binary = {0x00, 0xFF, 0xC3, 0x28, 0x80, 0x00, 'x'};  // not UTF-8
    EXPECT_EQ(store->CommitSlot(me, slot, 5000, binary).first, SavedGameStatusEnum::Success);
    // Opened again so that the bytes and the play time are checked as a later session would find
    // them.
    auto reopened = store->OpenSlot(me, "GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved).second;
    EXPECT_EQ(store->ReadSlot(me, reopened).second, binary);
    EXPECT_EQ(reopened.totalPlayedMs, 5000);
    for (const char* bad : {"", "../x", ".hidden", "a/b", "name with space", "\xC3\xA9"})
        EXPECT_EQ(store->OpenSlot(me, bad, ConflictStrategyEnum::UseMostRecentlySaved).first,
                  SavedGameStatusEnum::BadInputError)
            << bad;
    // Metadata that no open returned is refused.
    EXPECT_EQ(store->ReadSlot(me, SavedGameMetadata{"GameDynamicData"}).first,
              SavedGameStatusEnum::BadInputError);
}

TEST(GamesStore, ConflictingCommitsAreResolvedAtTheNextOpen) {
    // The first commit stores {1} with 9000 ms played, the second {2} with 1000 ms. The most
    // recent save is therefore {2}, the longest playtime belongs to {1}, and the original is the
    // commit that landed first, again {1}.
    const std::pair<ConflictStrategyEnum, std::vector<uint8_t>> cases[] = {
        {ConflictStrategyEnum::UseMostRecentlySaved, {2}},
        {ConflictStrategyEnum::UseLongestPlaytime, {1}},
        {ConflictStrategyEnum::UseOriginal, {1}},
    };
    for (const auto& [strategy, kept] : cases) {
        // A new in-memory database for each strategy keeps one conflict from reaching the next
        // case.
        auto store = OpenStore(":memory:");
        const std::string me = store->UseProfile("Ann")->id;
        // Two devices open the same version; both commit.
        const auto first = store->OpenSlot(me, "s", strategy).second;
        const auto second = store->OpenSlot(me, "s", strategy).second;
        ASSERT_EQ(store->CommitSlot(me, first, 9000, {1}).first, SavedGameStatusEnum::Success);
        // Succeeds although its base version is already outdated: a conflict is no error at commit
        // time, and the strategy given to the next open settles it.
        ASSERT_EQ(store->CommitSlot(me, second, 1000, {2}).first, SavedGameStatusEnum::Success);
        const auto settled = store->OpenSlot(me, "s", strategy).second;
        EXPECT_EQ(store->ReadSlot(me, settled).second, kept) << static_cast<int>(strategy);
        // Settled for good: the next open sees the same.
        const auto again = store->OpenSlot(me, "s", ConflictStrategyEnum::UseMostRecentlySaved).second;
        // The last open asks for the most recent save, which would give {2} if the conflict were
        // still pending. Seeing {1} for the other two strategies shows that the losing version no
        // longer takes part.
        EXPECT_EQ(store->ReadSlot(me, again).second, kept);
    }
}

TEST(GamesStore, AKilledWriterLeavesAReadableDatabase) {
    const fs::path path = Folder("killed") / "games.sqlite3";
    { OpenStore(path)->UseProfile("Ann"); }
    // The store above is closed before the fork, because an SQLite connection must not be carried
    // into a child process. Parent and child each open their own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Commits as fast as it can until killed; each slot holds its own version number 1000 times.
        auto opened = GamesStore::Open(path.string());
        // _exit ends the child without running the test framework's or the parent's exit handlers.
        // The parent then sees a normal exit and stops at the WIFSIGNALED check.
        if (!opened.store) _exit(1);
        const std::string me = opened.store->CurrentProfile("Ann")->id;
        // The counter wraps from 255 to 0, which does no harm: the later check needs equal bytes
        // within one commit, not a particular value.
        for (uint8_t n = 1;; ++n) {
            auto slot = opened.store->OpenSlot(me, "s", ConflictStrategyEnum::UseMostRecentlySaved).second;
            opened.store->CommitSlot(me, slot, n, std::vector<uint8_t>(1000, n));
            opened.store->ReportScore(me, "board", 100000 - n);
        }
    }
    // Gives the child time to open the database and finish some commits before it is killed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so its file locks are released before the database is
    // opened again.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    GamesStore::OpenResult reopened = GamesStore::Open(path.string());
    ASSERT_TRUE(reopened.store) << reopened.error;
    // An interrupted write has to be recovered in place; treating the file as damaged would lose
    // the player's data.
    EXPECT_TRUE(reopened.movedAsideTo.empty());
    // The existing profile wins over the name passed in, so Ann comes back.
    const std::optional<GamesPlayer> ann = reopened.store->CurrentProfile("someone else");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->userName, "Ann");
    const std::string me = ann->id;
    const auto slot = reopened.store->OpenSlot(me, "s", ConflictStrategyEnum::UseMostRecentlySaved).second;
    const std::vector<uint8_t> bytes = reopened.store->ReadSlot(me, slot).second;
    ASSERT_EQ(bytes.size(), 1000u) << "some commits landed before the kill";
    // A half-written commit would mix the bytes of two values of n, and the count would fall below
    // 1000.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), bytes[0]), 1000) << "and the last one is whole";
}

TEST(GamesStore, ADamagedFileIsMovedAsideAndANewerOneRefused) {
    const fs::path folder = Folder("damaged");
    const fs::path path = folder / "games.sqlite3";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before Open reads it.
    std::ofstream(path)
        << "this is not a database, only some text that is long enough to be read as a header";
    // Opening still succeeds: the damaged file is kept under another name and a usable database
    // takes its place.
    GamesStore::OpenResult opened = GamesStore::Open(path.string());
    ASSERT_TRUE(opened.store) << opened.error;
    ASSERT_FALSE(opened.movedAsideTo.empty());
    std::ifstream kept(opened.movedAsideTo);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}).substr(0, 15), "this is not a d");
    EXPECT_TRUE(opened.store->UseProfile("Ann"));
    opened.store.reset();

    const fs::path newer = folder / "newer.sqlite3";
    { OpenStore(newer); }
    // Stamp a later schema on it.
    std::fstream patch(newer, std::ios::in | std::ios::out | std::ios::binary);
    patch.seekp(60);  // the header's user version, big-endian
    // Read as a big-endian number this is 9. The case depends on that being higher than the schema
    // version the store supports, so it must be raised if the schema ever reaches 9.
    const char version[4] = {0, 0, 0, 9};
    patch.write(version, 4);
    // Closing flushes the patched bytes, so that Open sees them.
    patch.close();
    // Unlike a damaged file, a newer one gives no store at all, since replacing it would hide data
    // that a later program can still read.
    GamesStore::OpenResult refused = GamesStore::Open(newer.string());
    EXPECT_FALSE(refused.store);
    EXPECT_NE(refused.error.find("newer"), std::string::npos) << refused.error;
    EXPECT_TRUE(fs::exists(newer)) << "left alone";
}

// The local service answers from its worker through the main-thread queue, never in the call.
TEST(LocalGamesService, AnswersOnTheMainThreadAfterTheCall) {
    Application app(ApplicationConfig{.echoLog = false});
    const fs::path path = Folder("local") / LocalGamesService::kDatabaseFileName;
    // The static_cast relies on Install returning the same object that is passed in here.
    auto& service = static_cast<LocalGamesService&>(
        GamesService::Install(app, std::make_unique<LocalGamesService>(path.string(), kPatient)));
    // The empty optional stands for "not answered yet". The callbacks hold references to such
    // locals, so the answers must arrive before the locals go out of scope.
    std::optional<SignInStatusEnum> status;
    service.Authenticate(true, [&](SignInStatusEnum s) {
        EXPECT_TRUE(service.IsAuthenticated()) << "signed in before the callback";
        status = s;
    });
    EXPECT_FALSE(status) << "never inside the call";
    EXPECT_FALSE(service.IsAuthenticated());
    service.WaitForAnswers();
    ASSERT_EQ(status, SignInStatusEnum::Success);
    ASSERT_TRUE(service.LocalUser());
    const std::string playerId = service.LocalUser()->id;

    bool reported = false;
    service.ReportScore(26650, "board", [&](bool ok) { reported = ok; });
    std::optional<GamesScoresResult> scores;
    // Asked for without waiting for the report. The loaded scores must already include the new
    // one, so requests have to be carried out in the order they were made.
    service.LoadScores("board", 3, [&](GamesScoresResult r) { scores = r; });
    service.WaitForAnswers();
    EXPECT_TRUE(reported);
    ASSERT_TRUE(scores && scores->playerScore);
    EXPECT_EQ(scores->playerScore->formattedValue, "26650");
    // Stops the first service before a second one opens the same database file.
    app.Quit();

    // A new process starts signed out, with the same profile on sign-in.
    Application next(ApplicationConfig{.echoLog = false});
    auto& again = static_cast<LocalGamesService&>(
        GamesService::Install(next, std::make_unique<LocalGamesService>(path.string(), kPatient)));
    EXPECT_FALSE(again.IsAuthenticated());
    // An empty callback is allowed when the caller does not need the answer.
    again.Authenticate(true, {});
    again.WaitForAnswers();
    ASSERT_TRUE(again.LocalUser());
    EXPECT_EQ(again.LocalUser()->id, playerId);
}

// A save at quit opens its slot and commits in the open's answer: both happen before the
// service stops.
TEST(LocalGamesService, WorkAskedForWhileQuittingIsDone) {
    const fs::path path = Folder("quit") / LocalGamesService::kDatabaseFileName;
    {
        // The block destroys the Application and its service before the database is opened
        // directly below.
        Application app(ApplicationConfig{.echoLog = false});
        auto& service = static_cast<LocalGamesService&>(
            GamesService::Install(app, std::make_unique<LocalGamesService>(path.string(), kPatient)));
        service.Authenticate(true, {});
        service.WaitForAnswers();
        // Nothing waits for this answer before Quit, so the commit inside the callback is new work
        // that turns up while the service is already stopping. If Quit finished just the requests
        // queued so far, the slot would be opened but stay empty.
        service.OpenSlot("GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved,
                         [&service](SavedGameStatusEnum status, SavedGameMetadata slot) {
                             ASSERT_EQ(status, SavedGameStatusEnum::Success);
                             service.CommitSlot(slot, 0, {1, 2, 3}, {});
                         });
        app.Quit();
    }
    auto store = OpenStore(path);
    // Returns the profile created at sign-in and ignores "x". A new profile would have an empty
    // slot, and the check below would fail.
    const std::string me = store->CurrentProfile("x")->id;
    const auto slot =
        store->OpenSlot(me, "GameDynamicData", ConflictStrategyEnum::UseMostRecentlySaved).second;
    EXPECT_EQ(store->ReadSlot(me, slot).second, (std::vector<uint8_t>{1, 2, 3}));
}

TEST(LocalGamesService, WithoutADatabaseSignInFailsAndTheGameGoesOn) {
    Application app(ApplicationConfig{.echoLog = false});
    const fs::path folder = Folder("nodb");
    fs::create_directories(folder / LocalGamesService::kDatabaseFileName);  // a folder where the file goes
    auto& service = static_cast<LocalGamesService&>(GamesService::Install(
        app, std::make_unique<LocalGamesService>((folder / LocalGamesService::kDatabaseFileName).string())));
    std::optional<SignInStatusEnum> status;
    service.Authenticate(true, [&](SignInStatusEnum s) { status = s; });
    service.WaitForAnswers();
    // The failed open reaches the game as an ordinary sign-in answer, with no exception to catch.
    EXPECT_EQ(status, SignInStatusEnum::InternalError);
    EXPECT_FALSE(service.HasSavedGameClient());
    EXPECT_TRUE(app.GetLog().Contains("[GamesService] cannot open the database", LogSeverityEnum::Error));
}

TEST(NullGamesService, FailsEverythingAtTheNextFrame) {
    Application app(ApplicationConfig{.echoLog = false});
    // No service is installed here, so this is what an Application starts with.
    GamesService& service = GamesService::Current();
    EXPECT_NE(dynamic_cast<NullGamesService*>(&service), nullptr) << "the default";
    std::optional<SignInStatusEnum> status;
    std::optional<bool> reported;
    service.Authenticate(true, [&](SignInStatusEnum s) { status = s; });
    service.ReportScore(1, "board", [&](bool ok) { reported = ok; });
    EXPECT_FALSE(status);
    // One frame has to deliver both failures. The optional bool tells an answer of false from no
    // answer at all.
    app.RunFrame(0.02);
    EXPECT_EQ(status, SignInStatusEnum::InternalError);
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_FALSE(service.HasSavedGameClient());
}

TEST(ScriptedGamesService, AnswersWhenTheTestSays) {
    Application app(ApplicationConfig{.echoLog = false});
    auto& service = static_cast<ScriptedGamesService&>(
        GamesService::Install(app, std::make_unique<ScriptedGamesService>()));
    // Delays are set by method name and counted in frames: with 3, two frames pass in silence and
    // the third brings the answer.
    service.SetDelayFrames("Authenticate", 3);
    std::optional<SignInStatusEnum> status;
    service.Authenticate(true, [&](SignInStatusEnum s) { status = s; });
    app.RunFrame(0.02);
    app.RunFrame(0.02);
    EXPECT_FALSE(status);
    app.RunFrame(0.02);
    EXPECT_EQ(status, SignInStatusEnum::Success);

    // Never answered: the failure comes once, at the time-out.
    service.SetUnanswered("ReportScore");
    int answers = 0;
    service.ReportScore(1, "board", [&](bool ok) {
        EXPECT_FALSE(ok);
        ++answers;
    });
    // Runs five frames past the time-out, so a second failure would raise the count above 1.
    for (int i = 0; i < ScriptedGamesService::kTimeoutFrames + 5; ++i) app.RunFrame(0.02);
    EXPECT_EQ(answers, 1);

    // Replaces the delay of 3 set earlier, so a single frame is enough below.
    service.SetDelayFrames("Authenticate", 1);
    service.SetSignInStatus(SignInStatusEnum::Canceled);
    // The earlier success left the service signed in, so it is signed out before the next attempt.
    service.SignOutExternally();
    service.Authenticate(false, [&](SignInStatusEnum s) { status = s; });
    app.RunFrame(0.02);
    // The variable still held Success from the first sign-in, so Canceled can come just from the
    // new answer.
    EXPECT_EQ(status, SignInStatusEnum::Canceled);
    EXPECT_FALSE(service.IsAuthenticated());
}

}  // namespace
