/*
 * Plays small levels headlessly and checks what an attempt does to game state, stored progress and
 * scenes. A test writes a level as JSON text, an AttemptRunner loads it in Begin, and Run or
 * StepFrame moves it on; the assertions then read the managers through their singletons, so they
 * come after Begin. Progress goes to a temporary folder by way of the background writer, which
 * links successive attempts in one folder. The scene flow tests build a bare Application with
 * scenes of their own instead. Many step counts are picked to fall just before or after a timed
 * event and fit frames of 0.02 s, so changing a duration means recounting them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/GameDataManager.h"
#include "game/data/LevelDynamicData.h"
#include "game/data/SerializationHelpers.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/PauseManager.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerController.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"
#include "game/ui/LeaderboardsManager.h"
#include "game/ui/PauseMenuManager.h"
#include "game/visuals/Screenshake.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/AttemptRunner.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

// A flat blue run with a red stretch that kills a blue runner, a coin, a crystal and, when
// asked, a checkpoint before the red stretch.
std::string LevelText(bool withCheckpoint, const char* extra = "") {
    // The objects array is left open here, so each later piece starts with a comma and the last
    // one closes the array and the level. Positions are centres: the blue ground spans x -1 to 31
    // (15 ± 16) and the red one 33 to 57 (45 ± 12).
    std::string text = R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1], "playerStartColor": "Blue",
      "finish": { "pos": [60, 3], "size": [1, 6] },
      "objects": [
        { "type": "ground", "tag": "BlueGround", "pos": [15, 0.5], "size": [32, 1] },
        { "type": "coin", "pos": [8, 1.5] },
        { "type": "crystal", "pos": [12, 1.5] })";
    if (withCheckpoint) text += R"(, { "type": "checkpoint", "pos": [20, 3], "color": "Red" })";
    // Pasted into the open array as it stands, so a non-empty `extra` has to bring its own leading
    // comma.
    text += extra;
    text += R"(, { "type": "ground", "tag": "RedGround", "pos": [45, 0.5], "size": [24, 1] } ] })";
    return text;
}

// Parses level text as if read from a file called Flow.json, the name passed along for the reader.
// Callers pass text that parses; otherwise the reader's error is printed with the failed
// expectation.
LevelDescription Level(const std::string& text) {
    auto read = LevelFileReader::ReadText(text, "Flow.json");
    EXPECT_TRUE(read.level) << read.error;
    return *read.level;
}

// Gives each test a data folder of its own and short ways to the running attempt. The accessors
// look up the singletons on every call, so after a scene reload they reach the new objects, and
// they need an attempt that has begun.
class AttemptFlowTest : public ::testing::Test {
protected:
    // The folder is new for each test, so progress saved by one can't change the outcome of
    // another. Attempts within one test share it through `options`, and some tests build on that.
    void SetUp() override {
        folder = testsupport::MakeTempFolder("quillibar-flow");
        options.dataDir = folder.string();
    }
    // Runs after the test body has returned, when the attempts declared in it are already
    // destroyed.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Levels given as text are recorded under world 0, level 0, the same place as the catalogue's
    // first level, so this one lookup serves every test of the fixture.
    std::shared_ptr<const LevelDynamicData> Record() {
        return GameDataManager::Instance()->LevelDynamicDataForCurrentPlayer(0, 0);
    }
    PlayerController& Player() { return *MainGameParts::Instance()->GetPlayerController(); }
    float RunnerX() { return MainGameParts::Instance()->PlayerRigidbody2D()->Position().x; }
    GameplayManager::GameStateEnum State() { return GameplayManager::Instance()->GameState(); }

    std::filesystem::path folder;
    AttemptRunner::Options options;
};

// Without a checkpoint the blue runner dies where the red stretch begins, around x 31 to 33. With
// the finish at 60 that is a little over half the way, hence the bound of 0.5 on the progress.
TEST_F(AttemptFlowTest, DeathBeforeACheckpointRecordsProgressAndReloadsAfterTheFade) {
    AttemptRunner attempt(options, Level(LevelText(false)));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    AttemptResult result = attempt.Run();
    EXPECT_EQ(result.outcome, AttemptResult::OutcomeEnum::Dead);
    EXPECT_EQ(result.deaths, 1);
    float progress = Record()->Progress();
    EXPECT_NEAR(progress, result.progress, 1e-4f);
    EXPECT_GT(progress, 0.5f);
    EXPECT_FALSE(Record()->IsFinished());

    // The scene comes back, as a new attempt, after the 0.6 s fade of real time.
    platform::Ref<GameplayManager> dying = GameplayManager::Instance();
    // Run has returned at the death, so the application itself is stepped from here to let the
    // fade play out.
    platform::HeadlessRunner runner(attempt.App());
    // 25 frames of 0.02 s are 0.5 s, short of the fade's 0.6 s, so the old manager must still be
    // there. Ten more make 0.7 s, and the reference reads false because its object was destroyed,
    // which shows that the scene was replaced and not reset in place.
    runner.Step(25);
    EXPECT_TRUE(dying);
    runner.Step(10);
    EXPECT_FALSE(dying);
    ASSERT_NE(GameplayManager::Instance(), nullptr);
    EXPECT_EQ(State(), GameplayManager::GameStateEnum::Playing);
    // The new attempt is about 0.1 s old; at roughly 7 units a second the runner has covered some
    // 0.7 units from its start at x 0.
    EXPECT_LT(RunnerX(), 1.0f);
}

TEST_F(AttemptFlowTest, DeathAfterACheckpointTeleportsWithItsColourAndKeepsTheClock) {
    AttemptRunner attempt(options, Level(LevelText(true)));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    int deaths = 0;
    auto subscription =
        Player().PlayerDidHitDeadlyElementEvent.Subscribe([&](PlayerController&) { ++deaths; });
    // Stops on the very frame of the first death. It also ends when the attempt is over, and the
    // assertion below tells the two apart.
    while (deaths == 0 && attempt.StepFrame()) {
    }
    ASSERT_EQ(deaths, 1);
    // Read on the frame of the death and compared one frame later: a respawn that reset or froze
    // the clock would fail the strict comparison.
    float clock = TimeManager::Instance()->LevelElapsedTime();
    attempt.StepFrame();
    EXPECT_EQ(State(), GameplayManager::GameStateEnum::Playing);
    // The checkpoint stands at x 20; the tolerance leaves room for the distance run in the frame
    // of the respawn.
    EXPECT_NEAR(RunnerX(), 20.0f, 0.5f);
    EXPECT_EQ(Player().GetGameObject().GetComponent<PlayerColor>()->CurrentColor(), QuillibarColor::Red);
    EXPECT_GT(TimeManager::Instance()->LevelElapsedTime(), clock);
    EXPECT_FALSE(Record()->IsFinished());
    EXPECT_EQ(Record()->Progress(), 0.0f);  // nothing stored at a respawn
}

// The restart has to come first. Both rounds use the same folder, and progress stored by the home
// button would break the restart's expectation of exactly 0.
TEST_F(AttemptFlowTest, RestartStoresNothingAndHomeStoresTheProgress) {
    for (bool home : {false, true}) {
        AttemptRunner attempt(options, Level(LevelText(false)));
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        // 100 frames are 2 s, about 14 units at 7 units a second. That is some 0.23 of the way to
        // the finish at 60, above the 0.2 expected below, and still well before the deadly
        // stretch.
        for (int i = 0; i < 100; ++i) attempt.StepFrame();
        CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressed();
        platform::HeadlessRunner(attempt.App()).Step(30);  // past the menu's guard
        PauseMenuManager* menu = CoreManagers::Instance()->GetPauseManager()->GetPauseMenuManager();
        ASSERT_NE(menu, nullptr);
        if (home)
            menu->HomeButtonPressed();
        else
            menu->RestartButtonPressed();
        // No frame is stepped between the button and these checks, so both the change of state and
        // the storing of progress must happen within the button's call.
        EXPECT_EQ(State(), GameplayManager::GameStateEnum::OutTransition);
        if (home)
            EXPECT_GT(Record()->Progress(), 0.2f);
        else
            EXPECT_EQ(Record()->Progress(), 0.0f);
    }
}

TEST_F(AttemptFlowTest, AFinishStoresSavesAndReportsTheScore) {
    // A level without the red stretch: the runner runs into the finish.
    std::string text = R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1],
      "finish": { "pos": [30, 3], "size": [1, 6] },
      "objects": [ { "type": "ground", "tag": "BlueGround", "pos": [20, 0.5], "size": [44, 1] },
                   { "type": "coin", "pos": [8, 1.5] }, { "type": "crystal", "pos": [12, 1.5] } ] })";
    {
        // The inner block ends the first attempt before the second one is built, so that what the
        // second knows of the first comes through the saved file.
        AttemptRunner attempt(options, Level(text));
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        // Held, the writer starts nothing: whatever the finish frame writes stays queued.
        platform::BackgroundWriter& writer = platform::BackgroundWriter::Current();
        writer.SetHeld(true);
        AttemptResult result = attempt.Run();
        ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
        const std::string progressFile = GameDataManager::GameDynamicDataPath();
        EXPECT_TRUE(writer.IsPending(progressFile)) << "the finish queued the save";
        EXPECT_FALSE(std::filesystem::exists(progressFile)) << "and did not wait for the disk";
        // Writes the queued file now, on request, even though the writer is still held; only then
        // can it be read back.
        writer.Flush(progressFile);
        const auto saved = SerializationHelpers::DeserializeDataFromFile(progressFile);
        ASSERT_TRUE(saved) << "the file is whole after the flush";
        // The indices are the player, the world and the level, all first, matching what Record()
        // looks up.
        EXPECT_TRUE(
            saved->PlayersArray()->at(0)->WorldsArray()->at(0)->LevelsDataArray()->at(0)->IsFinished());
        EXPECT_TRUE(Record()->IsFinished());
        EXPECT_FLOAT_EQ(Record()->Time(), result.time);
        EXPECT_TRUE(Record()->Objective(LevelDynamicData::ObjectiveEnum::Coins));
        EXPECT_TRUE(Record()->Objective(LevelDynamicData::ObjectiveEnum::Crystals));
        // The first finish with everything does not earn the no-switch objective yet.
        EXPECT_FALSE(Record()->Objective(LevelDynamicData::ObjectiveEnum::NoColorSwitch));
        EXPECT_TRUE(std::filesystem::exists(folder / "GameDynamicData.dat"));
        const auto& reported = LeaderboardsManager::Instance()->ReportedScores();
        // Exactly one report: a finish handled twice would show here as a second entry.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].score, result.score);
        EXPECT_EQ(result.score, GameplayManager::ScoreForTime(result.time));
    }

    // The next attempt starts from the saved file: coins are hidden, and a finish without a
    // switch now earns the third objective.
    AttemptRunner second(options, Level(text));
    ASSERT_TRUE(second.Begin()) << second.Error();
    // One frame lets the level start before the coin manager is asked.
    second.StepFrame();
    EXPECT_TRUE(CoinManager::Instance()->HideCoins());
    AttemptResult again = second.Run();
    ASSERT_EQ(again.outcome, AttemptResult::OutcomeEnum::Finished);
    // Neither run touches the switch. What differs is the record at the start: the coins and
    // crystals were already won this time, which is what opens the third objective.
    EXPECT_TRUE(Record()->Objective(LevelDynamicData::ObjectiveEnum::NoColorSwitch));
}

// Outside play (paused, dead, finished, leaving) a held jump finger reads as no jump and a new
// finger on the switch half raises no switch.
TEST_F(AttemptFlowTest, TheControlsAreOffUnlessPlaying) {
    using StateEnum = GameplayManager::GameStateEnum;
    // The finish stands at x 12, so the runner gets there unaided soon after the start.
    const std::string finishing = R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1],
      "finish": { "pos": [12, 3], "size": [1, 6] },
      "objects": [ { "type": "ground", "tag": "BlueGround", "pos": [10, 0.5], "size": [30, 1] } ] })";
    // One state to test, with the level and the action that lead to it.
    struct Case {
        const char* what;
        StateEnum state;
        std::string level;
        std::function<void()> reach;  // called once a frame until the state is reached
    };
    // An empty `reach` means the level gets there by itself: the runner is playing from the start,
    // dies on the red stretch or runs into the finish. Leaving takes several frames: the first
    // call pauses, and later ones press restart again and again until the menu's guard lets it
    // through.
    const Case cases[] = {
        {"playing", StateEnum::Playing, LevelText(false), [] {}},
        {"paused", StateEnum::Paused, LevelText(false),
         [] { CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressedEvent.Invoke(); }},
        {"dead", StateEnum::Dead, LevelText(false), [] {}},
        {"finished", StateEnum::Finished, finishing, [] {}},
        {"leaving", StateEnum::OutTransition, LevelText(false),
         [] {
             PauseManager* pause = CoreManagers::Instance()->GetPauseManager();
             if (!pause->Paused())
                 CoreManagers::Instance()->GetHUDManager()->PauseButtonWasPressed();
             else
                 pause->GetPauseMenuManager()->RestartButtonPressed();  // once past its guard
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AttemptRunner attempt(options, Level(c.level));
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        // Steps the application and not the attempt, so frames go on after a death or a finish has
        // ended the attempt.
        platform::HeadlessRunner frames(attempt.App());
        frames.Step(5);
        // The state is read again after `reach`, because an action may change it at once. For the
        // playing case the condition already holds. The limit of 2000 frames turns a state that is
        // never reached into a failure instead of an endless loop.
        ASSERT_TRUE(frames.RunUntil(
            [&] {
                if (State() != c.state) c.reach();
                return State() == c.state;
            },
            2000));
        GameControlsManager& controls = *GameControlsManager::Instance();
        int switches = 0;
        auto subscription = controls.SwitchButtonWasPressedEvent.Subscribe([&] { ++switches; });
        // Both touches are made before the step, so one and the same frame has to handle the held
        // jump and the new switch finger.
        attempt.PressJump();
        attempt.TapSwitch();
        frames.Step(1);
        // The state must have outlasted that frame, or the readings below would describe a
        // different one.
        ASSERT_EQ(State(), c.state);
        const bool playing = c.state == StateEnum::Playing;
        EXPECT_EQ(controls.JumpButtonIsActive(), playing);
        EXPECT_EQ(switches, playing ? 1 : 0);
    }
}

// A replay's switches come down on their own frames, also on consecutive ones (a finger that
// lifts cannot come down again in the same frame), and so do a tool's taps.
TEST_F(AttemptFlowTest, SwitchesOnConsecutiveFramesEachPlayOnTheirFrame) {
    // Neutral ground from x -5 to 205 lets the runner change colour freely, and the finish at 200
    // is far beyond what some 50 frames can cover, so nothing ends the attempt early.
    const std::string neutral = R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1],
      "finish": { "pos": [200, 3], "size": [1, 6] },
      "objects": [ { "type": "ground", "tag": "NeutralGround", "pos": [100, 0.5], "size": [210, 1] } ] })";
    // Each line names a frame and its action. Frames 20 to 22 and 42 to 43 are consecutive, while
    // 40 and 42 leave one frame between them.
    const Replay::ParseResult replay = Replay::Parse(
        "quillibar-replay 1\n20 switch\n21 switch\n22 switch\n40 switch\n42 switch\n43 switch\n", "x.replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    AttemptRunner attempt(options, Level(neutral));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    std::vector<int> frames;
    // Stores the attempt's frame number at the moment the event is raised, so a switch that is
    // late, lost or doubled changes the list.
    auto subscription = GameControlsManager::Instance()->SwitchButtonWasPressedEvent.Subscribe(
        [&] { frames.push_back(attempt.Frame()); });
    attempt.Play(*replay.replay);
    // These are frames 0 to 49, so the first tap below falls on frame 50.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(attempt.StepFrame());
    EXPECT_EQ(frames, (std::vector<int>{20, 21, 22, 40, 42, 43}));

    frames.clear();
    // The same demand on taps made from code: one before each step, each heard in the step that
    // follows it.
    for (int i = 0; i < 3; ++i) {
        attempt.TapSwitch();
        ASSERT_TRUE(attempt.StepFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{50, 51, 52}));
}

// The runner is built blue; the level start makes it the level's colour, so listeners hear the
// change like any other (here a red start).
TEST_F(AttemptFlowTest, TheLevelStartSetsTheLevelsColourWithItsEvent) {
    const std::string text =
        R"({ "format": 1, "scene": "Flow", "playerStart": [0, 1], "playerStartColor": "Red",
      "finish": { "pos": [30, 3], "size": [1, 6] },
      "objects": [ { "type": "ground", "tag": "RedGround", "pos": [20, 0.5], "size": [44, 1] } ] })";
    AttemptRunner attempt(options, Level(text));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    // The colour component exists after Begin, but the level starts only with the first frame.
    // Subscribing in between is what lets the test hear the initial change.
    PlayerColor& color = *Player().GetGameObject().GetComponent<PlayerColor>();
    EXPECT_EQ(color.CurrentColor(), QuillibarColor::Blue) << "before the level starts";
    std::vector<std::pair<QuillibarColor, bool>> changes;
    auto subscription = color.PlayerColorDidChangeEvent.Subscribe(
        [&](QuillibarColor newColor, bool initialChange) { changes.emplace_back(newColor, initialChange); });
    attempt.StepFrame();
    // Exactly one event, flagged as the initial change.
    EXPECT_EQ(changes, (std::vector<std::pair<QuillibarColor, bool>>{{QuillibarColor::Red, true}}));
    // Still -1, the value before a first switch: taking on the level's colour doesn't count as
    // switching. The result's `colorSwitchUsed` below follows the same rule, which matters for the
    // no-switch objective.
    EXPECT_EQ(color.TimeSinceLastColorSwitch(), -1.0f);
    const AttemptResult result = attempt.Run();
    EXPECT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    EXPECT_FALSE(result.colorSwitchUsed);
}

// The death effect finds the main camera's shake through the scene's parts and shakes it when
// the fade after a death begins.
TEST_F(AttemptFlowTest, ADeathFadeShakesTheMainCamera) {
    AttemptRunner attempt(options, Level(LevelText(false)));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    Screenshake* shake = MainGameParts::Instance()->MainCameraScreenshake();
    ASSERT_NE(shake, nullptr);
    // After one ordinary frame the shake must be off, otherwise finding it on at the end would
    // prove nothing about the death.
    attempt.StepFrame();
    EXPECT_FALSE(shake->Enabled());
    const AttemptResult result = attempt.Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Dead);
    // The pointer taken earlier still serves: Run returns at the death, and the scene is only
    // replaced once the fade is over.
    EXPECT_TRUE(shake->Enabled());
}

// The first level is a tutorial: its finish stores the time but reports no score, and the
// attempt's result says the same.
TEST_F(AttemptFlowTest, ATutorialFinishReportsNoScore) {
    const Replay::ParseResult replay =
        Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L01.replay");
    ASSERT_TRUE(replay.replay) << replay.error;
    // The options are handed to the runner when it is built, so the replay's seed has to be set
    // before that for the run to repeat as recorded.
    options.seed = replay.replay->seed;
    // Picks the level by world and level index, here the catalogue's very first, in place of a
    // description made from text.
    AttemptRunner attempt(options, 0, 0);
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    ASSERT_TRUE(GameplayManager::Instance()->IsTutorial());
    attempt.Play(*replay.replay);
    const AttemptResult result = attempt.Run();
    ASSERT_EQ(result.outcome, AttemptResult::OutcomeEnum::Finished);
    EXPECT_EQ(result.score, 0);
    EXPECT_TRUE(LeaderboardsManager::Instance()->ReportedScores().empty());
    EXPECT_TRUE(Record()->IsFinished());
    EXPECT_FLOAT_EQ(Record()->Time(), result.time);
}

// 12.3456 s is 12345.6 ms and goes up to 12346, where cutting off would give 12345. 2.5005 s is
// 2500.5 ms, a tie, and goes to the even 2500 and not to 2501.
TEST(ScoreTest, MillisecondsWithHalvesToEven) {
    EXPECT_EQ(GameplayManager::ScoreForTime(12.3456f), 12346);
    EXPECT_EQ(GameplayManager::ScoreForTime(2.5005f), 2500);
    EXPECT_EQ(GameplayManager::ScoreForTime(31.84f), 31840);
}

TEST(SceneFlowTest, TwoQuickTransitionRequestsLoadOnceAndALoadCancelsATransition) {
    platform::Application app({.echoLog = false});
    int loadsOfA = 0, loadsOfB = 0;
    app.RegisterScene("A", [&](platform::Scene&) { ++loadsOfA; });
    app.RegisterScene("B", [&](platform::Scene&) { ++loadsOfB; });
    app.RegisterScene("C", [](platform::Scene&) {});
    platform::HeadlessRunner runner(app);
    // The first request wins: the one for B arrives while A's transition is running and is
    // dropped. 30 frames, or 0.6 s, are enough for the 0.4 s transition to end.
    GameScenesManager::TransitionToScene("A", 0.4f);
    GameScenesManager::TransitionToScene("B", 0.4f);
    EXPECT_TRUE(GameScenesManager::IsInTransition());
    runner.Step(30);
    EXPECT_EQ(loadsOfA, 1);
    EXPECT_EQ(loadsOfB, 0);
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    GameScenesManager::TransitionToScene("B", 0.4f);
    // Only 0.1 s into the transition, so B is still waiting when C is loaded directly. The 40
    // frames that follow would give B ample time to appear if it had not been cancelled.
    runner.Step(5);
    GameScenesManager::LoadScene("C");
    runner.Step(40);
    EXPECT_EQ(loadsOfB, 0);
    EXPECT_EQ(GameScenesManager::ActiveSceneName(), "C");
    EXPECT_FALSE(GameScenesManager::IsInTransition());

    // 2400 / 1080 is about 2.22 and gets the narrow scene, while exactly 2.0 still gets the normal
    // one, so the limit lies between the two.
    platform::Screen::SetSize(2400, 1080);
    EXPECT_EQ(GameScenesManager::LevelCompleteSceneName(), "LevelCompleteNarrow");
    platform::Screen::SetSize(2160, 1080);
    EXPECT_EQ(GameScenesManager::LevelCompleteSceneName(), "LevelComplete");
}

// Records whether it was enabled when its scene went away.
struct WatchedEventSystem : platform::EventSystem {
    // Points to a flag outside the scene, because the component is gone by the time the test
    // looks. Left null, nothing is recorded.
    bool* enabledAtEnd = nullptr;
    void OnDestroy() override {
        if (enabledAtEnd) *enabledAtEnd = Enabled();
    }
};

// Buttons do not react while the scene is about to change: the transition and the delayed load
// turn the scene's dispatcher off, and on again just before the switch.
TEST(SceneFlowTest, TransitionsAndDelayedLoadsTurnTheDispatcherOffUntilTheSwitch) {
    platform::Application app({.screenWidth = 1920, .screenHeight = 1080, .echoLog = false});
    platform::InputModule::Install(app);
    int clicks = 0;
    // Turns false when the scene takes its dispatcher away, which is how the test sees the switch.
    platform::Ref<platform::EventSystem> dispatcher;
    platform::EventSubscription clicked;
    bool enabledAtSwitch = false;
    // Runs on every load of the menu, so each round gets a new button and dispatcher, and
    // `clicked` and `dispatcher` are pointed at the new ones.
    app.RegisterScene("Menu", [&](platform::Scene&) {
        platform::GameObject& root = platform::GameObject::Create("Canvas");
        root.AddComponent<platform::RectTransform>();
        root.AddComponent<platform::Canvas>();
        platform::GameObject& button = platform::GameObject::Create("Button", &root);
        // Stretched over the whole canvas, so a tap in the middle of the 1920 by 1080 screen lands
        // on it.
        button.AddComponent<platform::RectTransform>().Stretch();
        button.AddComponent<platform::Image>();
        clicked = button.AddComponent<platform::Button>().OnClick().Subscribe([&] { ++clicks; });
        auto& system = platform::GameObject::Create("EventSystem").AddComponent<WatchedEventSystem>();
        system.enabledAtEnd = &enabledAtSwitch;
        dispatcher = &system;
    });
    app.RegisterScene("Next", [](platform::Scene&) {});
    platform::HeadlessRunner runner(app);
    platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
    // The finger is down for one frame and up for two, so a tap costs three frames; the counts
    // below include them.
    auto tap = [&] {
        fingers.TouchDown(0, {960, 540});
        runner.Step(1);
        fingers.TouchUp(0);
        runner.Step(2);
    };
    for (const bool delayed : {false, true}) {
        GameScenesManager::LoadScene("Menu");
        runner.Step(2);
        ASSERT_TRUE(dispatcher);
        // A tap must work before the request; without this check, a button that never reacts would
        // pass the rest.
        tap();
        EXPECT_EQ(clicks, 1);
        platform::EventSystem* system = dispatcher.Get();
        if (delayed)
            GameScenesManager::LoadSceneAfterDelay("Next", 0.4f);
        else
            GameScenesManager::TransitionToScene("Next", 0.4f);
        // Checked with no frame in between: the dispatcher is off as soon as the request returns.
        EXPECT_FALSE(system->Enabled());
        tap();
        EXPECT_EQ(clicks, 1);
        // Off until the frame of the switch, which destroys the menu with its dispatcher on again.
        enabledAtSwitch = false;
        // With the tap's three frames this makes 18, or 0.36 s, just short of the 0.4 s wait. The
        // next 20 carry it well past the switch.
        runner.Step(15);
        ASSERT_TRUE(dispatcher);
        EXPECT_FALSE(dispatcher->Enabled());
        runner.Step(20);
        EXPECT_FALSE(dispatcher);
        EXPECT_TRUE(enabledAtSwitch);
        EXPECT_EQ(GameScenesManager::ActiveSceneName(), "Next");
        // The next round counts its clicks from zero again.
        clicks = 0;
    }
}

}  // namespace

namespace {

// Fifty separate ground pieces, each one unit wide, form a floor from x 0 to 50. A body that
// caught on a seam would be lifted or slowed, so the test follows the range of its height and its
// lowest speed.
TEST(LevelSeamsTest, TheRunnerRunsSmoothlyOverSideBySidePiecesOfOneTag) {
    std::string text = R"({ "format": 1, "scene": "Seams", "playerStart": [0, 1],
      "finish": { "pos": [45, 3], "size": [1, 6] }, "objects": [)";
    for (int i = 0; i < 50; ++i)
        text += std::string(i ? "," : "") + R"({ "type": "ground", "tag": "NeutralGround", "pos": [)" +
                std::to_string(i) + R"(.5, 0.5], "size": [1, 1] })";
    text += "] }";
    auto folder = testsupport::MakeTempFolder("quillibar-seams");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    AttemptRunner attempt(options, Level(text));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    // Each starts beyond any real value, so the first sample replaces it. The finish at x 45 is
    // far past the point where sampling begins, so a finished run has samples.
    float lowest = 1e9f, highest = -1e9f, slowest = 1e9f;
    while (attempt.StepFrame()) {
        auto* body = MainGameParts::Instance()->PlayerRigidbody2D();
        // Leaves out the first 8 units, where the runner still drops onto the ground and settles.
        if (body->Position().x < 8.0f) continue;  // settled
        lowest = std::min(lowest, body->Position().y);
        highest = std::max(highest, body->Position().y);
        slowest = std::min(slowest, body->Velocity().x);
    }
    EXPECT_EQ(attempt.Result().outcome, AttemptResult::OutcomeEnum::Finished);
    EXPECT_LT(highest - lowest, 0.005f);
    EXPECT_GT(slowest, 6.95f);
    // Writes whatever is queued before the folder goes, so that no late write looks for it. This
    // test isn't part of the fixture and cleans up by itself.
    platform::BackgroundWriter::Current().Flush();
    std::filesystem::remove_all(folder);
}

}  // namespace

#include "game/level/LevelLook.h"
#include "support/AllocationCounter.h"

namespace {

// A running level — the runner collecting coins and crystals, passing a checkpoint and riding a
// mover, the level dressed as in the window — allocates nothing from frame to frame.
TEST(SteadyLevelTest, FramesOfARunningLevelAllocateNothing) {
    std::string text = R"({ "format": 1, "scene": "Steady", "playerStart": [0, 1],
      "finish": { "pos": [120, 3], "size": [1, 6] },
      "objects": [
        { "type": "ground", "tag": "BlueGround", "pos": [60, 0.5], "size": [130, 1] },
        { "type": "sinMoveDecoration", "pos": [30, 4], "size": [1, 1], "offset": [0, 1, 0] },
        { "type": "checkpoint", "pos": [40, 3] }, { "type": "speedUp", "kind": "Bolt", "pos": [70, 1.5] })";
    for (int x = 10; x < 110; x += 6)
        text += R"(, { "type": ")" + std::string(x % 12 ? "coin" : "crystal") + R"(", "pos": [)" +
                std::to_string(x) + ", 1.4] }";
    text += "] }";
    auto folder = testsupport::MakeTempFolder("quillibar-steady");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    // Called before the level loads, so the look is in place when the level's objects are made.
    options.beforeLoad = [](platform::Application& app) { LevelLook::Install(app); };
    AttemptRunner attempt(options, Level(text));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    // The start of the level may allocate; counting begins only after these 60 frames.
    for (int i = 0; i < 60; ++i) attempt.StepFrame();
    testsupport::AllocationCounter allocations;
    // At about 7 units a second the 760 frames cover some 106 units, short of the finish at 120.
    // Should the attempt end sooner, the assertion stops the test.
    for (int i = 0; i < 700; ++i) ASSERT_TRUE(attempt.StepFrame());
    EXPECT_EQ(allocations.Count(), 0u);
    // Shows that pickups really happened during the run, so the zero isn't that of an idle level.
    EXPECT_GT(attempt.Result().pickedCoins, 5);
    platform::BackgroundWriter::Current().Flush();
    std::filesystem::remove_all(folder);
}

}  // namespace

#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"

namespace {

TEST(PauseTest, ThePauseKeyPausesAndResumesAfterTheCountdown) {
    auto folder = testsupport::MakeTempFolder("quillibar-pause");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    AttemptRunner attempt(options, Level(LevelText(false)));
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    auto& keys = platform::InputModule::Current()->Scripted();
    // Down for one frame and up for the next, so the following press counts as a new one.
    auto press = [&](platform::KeyCodeEnum key) {
        keys.KeyDown(key);
        attempt.StepFrame();
        keys.KeyUp(key);
        attempt.StepFrame();
    };
    for (int i = 0; i < 20; ++i) attempt.StepFrame();
    press(platform::KeyCodeEnum::Escape);
    EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Paused);
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    float x = MainGameParts::Instance()->PlayerRigidbody2D()->Position().x;
    // The game's time stands still, yet these frames bring the menu past its guard, which
    // therefore runs on real time.
    for (int i = 0; i < 30; ++i) attempt.StepFrame();  // past the menu's half second guard
    // Exact equality on purpose: at time scale 0 the body must not move at all.
    EXPECT_EQ(MainGameParts::Instance()->PlayerRigidbody2D()->Position().x, x);

    press(platform::KeyCodeEnum::P);
    EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Resuming);
    // 55 frames are 1.1 s, and even with the frames of the key press that stays below 1.2 s. Ten
    // more pass it, leaving a few frames of play in which the runner moves on from `x`.
    for (int i = 0; i < 55; ++i) attempt.StepFrame();  // the countdown: 1.2 s of real time
    EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Resuming);
    for (int i = 0; i < 10; ++i) attempt.StepFrame();
    EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Playing);
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
    EXPECT_GT(MainGameParts::Instance()->PlayerRigidbody2D()->Position().x, x);
    platform::BackgroundWriter::Current().Flush();
    std::filesystem::remove_all(folder);
}

}  // namespace
