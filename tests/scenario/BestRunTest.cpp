#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bestrun/BestRunFiles.h"
#include "game/bestrun/BestRunPlayback.h"
#include "game/bestrun/GhostRunner.h"
#include "game/bestrun/RunTrack.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/TimeManager.h"
#include "game/flow/WatchSetup.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/TimeText.h"
#include "game/menus/WatchBestRunButton.h"
#include "game/menus/WatchBestRunPanelButton.h"
#include "game/ui/LevelCompleteSetup.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollPagination.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/device/games/ScriptedGamesService.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/AttemptRunner.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// W0L04 (world 0, level 3): its replay finishes without a death; its first checkpoint replay
// dies once after the checkpoint and goes on from there, so it finishes later.
constexpr int kWorld = 0, kLevel = 3;
constexpr const char* kScene = "W0L04";

Replay Shipped(const std::string& name) {
    Replay::ParseResult read = Replay::ReadFile(std::string(QUILLIBAR_ASSETS_DIR) + "/replays/" + name);
    EXPECT_TRUE(read.replay) << read.error;
    return read.replay ? *read.replay : Replay{};
}

fs::path FreshFolder(const std::string& what) {
    return testsupport::MakeTempFolder("quillibar-bestrun-" + what);
}

std::string ProgressBytes(const fs::path& folder) {
    platform::BackgroundWriter::Current().Flush();
    return platform::AtomicFile::ReadText((folder / GameDataManager::kGameDynamicDataFileName).string())
        .value_or("");
}

// Plays frames of the current application the way the game's loop does: a watched run's frames
// last what it recorded, others 0.02 s; fingers of a replay, when given, land as a player's would.
class Frames {
public:
    explicit Frames(platform::Application& app) : _app(app) {
        _loaded =
            app.SceneLoadedEvent().Subscribe([this](platform::Scene& scene, platform::LoadSceneModeEnum) {
                if (scene.Name() == GameScenesManager::kMainGameSceneName) _frame = -1;
            });
    }
    /// Fingers of `replay`, counted from the next attempt's frame 0.
    void Play(const Replay* replay) {
        _replay = replay;
        _next = 0;
        _switchUp = -1;
    }
    void Step() {
        ++_frame;
        if (_replay) Fingers();
        _app.RunFrame(WatchSetup::NextFrameSeconds().value_or(0.02));
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    int Frame() const { return _frame; }

private:
    void Fingers() {
        platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
        const float w = static_cast<float>(platform::Screen::Width()),
                    h = static_cast<float>(platform::Screen::Height());
        const bool flip = LocalSettings::FlipControls();
        if (_switchUp == _frame) fingers.TouchUp(1);
        while (_next < _replay->entries.size() && _replay->entries[_next].frame <= _frame) {
            switch (_replay->entries[_next].action) {
                case Replay::ActionEnum::JumpDown:
                    fingers.TouchDown(0, GameControlsManager::FingerPosition(true, w, h, flip));
                    break;
                case Replay::ActionEnum::JumpUp:
                    fingers.TouchUp(0);
                    break;
                case Replay::ActionEnum::Switch:
                    fingers.TouchDown(1, GameControlsManager::FingerPosition(false, w, h, flip));
                    _switchUp = _frame + 1;
                    break;
            }
            ++_next;
        }
    }

    platform::Application& _app;
    platform::EventSubscription _loaded;
    const Replay* _replay = nullptr;
    std::size_t _next = 0;
    int _switchUp = -1;
    int _frame = -1;
};

GameplayManager::GameStateEnum State() {
    GameplayManager* gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->GameState() : GameplayManager::GameStateEnum::Undefined;
}

// The level clock of the last physics step (the frame's clock runs ahead of it by less than a step).
float StepClock() {
    const platform::TimeState& t = platform::Application::Current().GetTime();
    return TimeManager::Instance()->LevelElapsedTime() - static_cast<float>(t.time - t.fixedTime);
}

platform::Vector2 RunnerPosition() {
    const MainGameParts* parts = MainGameParts::Instance();
    const platform::Rigidbody2D* body = parts ? parts->PlayerRigidbody2D() : nullptr;
    return body ? body->Position() : platform::Vector2{};
}

void Tap(platform::GameObject& target, Frames& frames) {
    const platform::Vector2 at = target.GetComponent<platform::RectTransform>()->ScreenPoint();
    platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
    fingers.TouchDown(5, at);
    frames.Step();
    fingers.TouchUp(5);
    frames.Step();
}

// The whole life of a best run in one run of the game: a first finish, a faster second one that
// replaces it, watching it from the level-complete screen (which changes nothing and comes back),
// the ghost of it in the next attempt, and the kept replay replayed on its own.
TEST(BestRunTest, TheFasterFinishIsKeptWatchedUnchangedAndFollowedByItsGhost) {
    const fs::path folder = FreshFolder("life");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    platform::ScriptedGamesService* service = nullptr;
    options.beforeScenes = [&service](platform::Application& app) {
        auto scripted = std::make_unique<platform::ScriptedGamesService>();
        service = scripted.get();
        platform::GamesService::Install(app, std::move(scripted));
    };
    const Replay slow = Shipped("W0L04.checkpoint-1.replay");
    const Replay fast = Shipped("W0L04.replay");

    std::optional<KeptRun> kept;
    std::vector<platform::Vector2> fastRunner;  // the runner after each frame of the fast attempt
    {
        AttemptRunner first(options, kWorld, kLevel);
        ASSERT_TRUE(first.Begin()) << first.Error();
        first.Play(slow);
        const AttemptResult slowResult = first.Run();
        ASSERT_EQ(slowResult.outcome, AttemptResult::OutcomeEnum::Finished);
        platform::Application& app = first.App();
        Frames frames(app);
        ASSERT_TRUE(
            frames.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));
        BestRunFiles::LoadResult afterSlow = BestRunFiles::Load(kScene);
        ASSERT_TRUE(afterSlow.run) << afterSlow.error;
        EXPECT_EQ(afterSlow.run->replay.kept->time, slowResult.time);

        // The second attempt, as a restart starts it: a seed of its own as the level loads.
        constexpr uint32_t kSecondSeed = 4242;
        MainGameSetup::Setup(kWorld, kLevel);
        platform::Random::InitState(kSecondSeed);
        GameScenesManager::LoadScene(kScene);
        frames.Play(&fast);
        float fastTime = 0.0f;
        int fastFrames = 0;
        while (State() != GameplayManager::GameStateEnum::Finished && frames.Frame() < 3000) {
            frames.Step();
            fastRunner.push_back(RunnerPosition());
        }
        ASSERT_EQ(State(), GameplayManager::GameStateEnum::Finished);
        fastTime = LevelCompleteSetup::Time();  // the clock of the step that reached the finish
        fastFrames = frames.Frame();
        EXPECT_LT(fastTime, slowResult.time);
        frames.Play(nullptr);

        // The kept pair is the second attempt's: its seed, its clocks, its fingers, its time.
        BestRunFiles::LoadResult afterFast = BestRunFiles::Load(kScene);
        ASSERT_TRUE(afterFast.run) << afterFast.error;
        kept = afterFast.run;
        EXPECT_EQ(kept->replay.kept->time, fastTime);
        EXPECT_EQ(kept->track.time, fastTime);
        EXPECT_EQ(kept->replay.seed, kSecondSeed);
        EXPECT_TRUE(kept->replay.startClock) << "a later attempt keeps the clocks it started at";
        std::vector<Replay::Entry> played;
        for (const Replay::Entry& e : fast.entries)
            if (e.frame <= fastFrames) played.push_back(e);
        ASSERT_EQ(kept->replay.entries.size(), played.size());
        for (std::size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(kept->replay.entries[i].frame, played[i].frame) << i;
            EXPECT_EQ(kept->replay.entries[i].action, played[i].action) << i;
        }
        EXPECT_EQ(kept->track.samples.size(), static_cast<std::size_t>(fastFrames) + 2);

        // "Watch best run" shows with the screen's buttons.
        ASSERT_TRUE(
            frames.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));
        WatchBestRunButton* watch = nullptr;
        ASSERT_TRUE(frames.RunUntil(
            [&watch] {
                watch = platform::FindObjectOfType<WatchBestRunButton>();
                return watch && watch->Offered();
            },
            400));
        const std::string progress = ProgressBytes(folder);
        ASSERT_FALSE(progress.empty());
        ASSERT_NE(service, nullptr);
        const std::size_t requests = service->Requests().size();
        const std::size_t scores = service->RequestCount("ReportScore");
        const std::size_t saves = service->RequestCount("CommitSlot");
        platform::GameObject& button = watch->GetGameObject().GetTransform().Find("Button")->GetGameObject();
        Tap(button, frames);

        // It plays the kept run with the controls off, to the kept time, and goes back.
        ASSERT_TRUE(frames.RunUntil([] { return platform::FindObjectOfType<BestRunPlayback>(); }, 200));
        ASSERT_TRUE(GameControlsManager::Instance()->HasScript());
        float watchedFinish = -1.0f;
        while (WatchSetup::IsWatching() && frames.Frame() < 3000) {
            frames.Step();
            if (State() == GameplayManager::GameStateEnum::Finished && watchedFinish < 0.0f)
                watchedFinish = StepClock();
            ASSERT_EQ(platform::FindObjectOfType<LevelCompleteController>(), nullptr)
                << "no level-complete screen";
        }
        EXPECT_NEAR(watchedFinish, fastTime, 1e-5f);
        EXPECT_EQ(service->Requests().size(), requests) << "watching asks nothing of the games service";
        platform::Ref<LevelCompleteController> back;
        ASSERT_TRUE(frames.RunUntil(
            [&back] {
                back = platform::FindObjectOfType<LevelCompleteController>();
                return back.Get() != nullptr;
            },
            400));
        frames.RunUntil([] { return false; }, 50);
        EXPECT_EQ(back->GetParts().timeText->GetText(), TimeStringFromTime(fastTime, false));
        EXPECT_EQ(ProgressBytes(folder), progress);
        EXPECT_EQ(service->RequestCount("ReportScore"), scores);
        EXPECT_EQ(service->RequestCount("CommitSlot"), saves);

        // The next attempt has the ghost, where the kept track puts it at each step's clock: the
        // runner's start is not on the same fraction of a step as in the kept attempt, so the ghost
        // follows the clock, between the track's samples.
        MainGameSetup::Setup(kWorld, kLevel);
        GameScenesManager::LoadScene(kScene);
        GhostRunner* ghost = nullptr;
        ASSERT_TRUE(frames.RunUntil(
            [&ghost] {
                ghost = platform::FindObjectOfType<GhostRunner>();
                return ghost && State() == GameplayManager::GameStateEnum::Playing;
            },
            400));
        ASSERT_TRUE(ghost->HasTrack());
        EXPECT_TRUE(ghost->Figure()->ActiveSelf());
        const RunTrack& track = kept->track;
        for (int f = 0; f < 150; ++f) {
            const float index = (StepClock() - track.firstSampleClock) / track.stepSeconds;
            const std::size_t i = static_cast<std::size_t>(index);
            const float t = index - static_cast<float>(i);
            ASSERT_LT(i + 1, track.samples.size());
            const platform::Vector2 a = track.samples[i].position, b = track.samples[i + 1].position;
            const platform::Vector3 at = ghost->Position();
            EXPECT_NEAR(at.x, a.x + (b.x - a.x) * t, 1e-4f) << "frame " << f;
            EXPECT_NEAR(at.y, a.y + (b.y - a.y) * t, 1e-4f) << "frame " << f;
            EXPECT_NEAR(at.z, GhostRunner::kDepth, 1e-6f);
            frames.Step();
        }
    }

    // The kept replay, played on its own from its seed and clocks, runs as the kept attempt ran:
    // its runner is where the kept one was at every frame, and so exactly where its ghost is, and
    // it ends at the kept time.
    const fs::path other = FreshFolder("replayed");
    fs::copy_file(folder / "BestRun-W0L04.replay", other / "BestRun-W0L04.replay");
    fs::copy_file(folder / "BestRun-W0L04.track", other / "BestRun-W0L04.track");
    AttemptRunner::Options alone;
    alone.dataDir = other.string();
    alone.seed = kept->replay.seed;
    alone.startClock = kept->replay.startClock;
    auto againOwner = std::make_unique<AttemptRunner>(alone, kWorld, kLevel);
    AttemptRunner& again = *againOwner;
    ASSERT_TRUE(again.Begin()) << again.Error();
    again.Play(kept->replay);
    const GhostRunner* ghost = platform::FindObjectOfType<GhostRunner>();
    ASSERT_TRUE(ghost && ghost->HasTrack());
    for (std::size_t f = 0; again.StepFrame(); ++f) {
        ASSERT_LT(f, fastRunner.size());
        const platform::Vector2 runner = RunnerPosition();
        EXPECT_EQ(runner.x, fastRunner[f].x) << "frame " << f;
        EXPECT_EQ(runner.y, fastRunner[f].y) << "frame " << f;
        EXPECT_NEAR(ghost->Position().x, runner.x, 1e-4f) << "frame " << f;
        EXPECT_NEAR(ghost->Position().y, runner.y, 1e-4f) << "frame " << f;
    }
    const AttemptResult replayed = again.Result();
    EXPECT_EQ(replayed.outcome, AttemptResult::OutcomeEnum::Finished);
    EXPECT_EQ(replayed.time, kept->replay.kept->time);
    againOwner.reset();
    fs::remove_all(folder);
    fs::remove_all(other);
}

// "Watch best run" on the level panels: the panel of a level with a kept run offers it beside
// Play, and a press plays the run with the controls off and comes back to the level selection on
// that level's page; a finished level without a kept run offers nothing.
TEST(BestRunTest, APanelWithAKeptRunWatchesItAndComesBackToItsPage) {
    const fs::path folder = FreshFolder("panel");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    {
        AttemptRunner attempt(options, kWorld, kLevel);
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        attempt.Play(Shipped("W0L04.replay"));
        ASSERT_EQ(attempt.Run().outcome, AttemptResult::OutcomeEnum::Finished);
        Frames frames(attempt.App());
        ASSERT_TRUE(
            frames.RunUntil([] { return platform::FindObjectOfType<LevelCompleteController>(); }, 600));

        // The finish already shown on the level selection; the level before it finished without a run.
        GameDataManager& data = *GameDataManager::Instance();
        auto finished = std::make_shared<const LevelDynamicData>(true, 1.0f, false, false, false, 30.0f);
        data.SetLevelDynamicDataForCurrentPlayer(kWorld, kLevel - 1, finished);
        data.SetPresentedLevelDynamicDataForCurrentPlayer(kWorld, kLevel - 1, finished);
        data.SetPresentedLevelDynamicDataForCurrentPlayer(
            kWorld, kLevel, data.LevelDynamicDataForCurrentPlayer(kWorld, kLevel));
        auto openSelection = [&] {
            platform::Ref<LevelSelectionManager> selection;
            EXPECT_TRUE(frames.RunUntil(
                [&] {
                    selection = platform::FindObjectOfType<LevelSelectionManager>();
                    return selection && selection->InputOn();
                },
                600));
            frames.Step();  // the panels made as it opened have started
            return selection;
        };
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::None, kWorld, kLevel, false);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        platform::Ref<LevelSelectionManager> selection = openSelection();
        ASSERT_TRUE(selection);
        auto watchOf = [&](int level) {
            LevelPanel* panel = selection->LevelPanels().at(static_cast<std::size_t>(level)).Get();
            return panel->GetGameObject().GetComponent<WatchBestRunPanelButton>();
        };
        ASSERT_NE(watchOf(kLevel), nullptr);
        EXPECT_TRUE(watchOf(kLevel)->Offered());
        EXPECT_TRUE(watchOf(kLevel)->GetButton()->GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(watchOf(kLevel - 1)->Offered()) << "finished, but no kept run";
        EXPECT_FALSE(watchOf(kLevel - 1)->GetButton()->GetGameObject().ActiveSelf());
        const std::string progress = ProgressBytes(folder);

        // Keys reach it below the leaderboard's button and come back up to the row.
        auto key = [&frames](platform::KeyCodeEnum code) {
            platform::InputModule::Current()->Scripted().KeyDown(code);
            frames.Step();
            platform::InputModule::Current()->Scripted().KeyUp(code);
            frames.Step();
        };
        auto selected = [] {
            platform::EventSystem* events = platform::EventSystem::Current();
            return events ? events->CurrentSelectedGameObject() : nullptr;
        };
        key(platform::KeyCodeEnum::DownArrow);
        key(platform::KeyCodeEnum::DownArrow);
        EXPECT_EQ(selected(), &watchOf(kLevel)->GetButton()->GetGameObject());
        key(platform::KeyCodeEnum::UpArrow);
        EXPECT_EQ(selected(), &selection->GetGameObject()) << "back to the row";

        Tap(watchOf(kLevel)->GetButton()->GetGameObject(), frames);
        ASSERT_TRUE(frames.RunUntil([] { return platform::FindObjectOfType<BestRunPlayback>(); }, 200));
        ASSERT_TRUE(GameControlsManager::Instance()->HasScript()) << "the controls are the run's";
        EXPECT_EQ(GameScenesManager::ActiveSceneName(), kScene);
        while (WatchSetup::IsWatching() && frames.Frame() < 3000) frames.Step();
        EXPECT_FALSE(WatchSetup::IsWatching());

        selection = openSelection();
        ASSERT_TRUE(selection) << "back on the level selection";
        EXPECT_EQ(selection->GetParts().scrollPagination->CurrentPage(), kLevel);
        EXPECT_TRUE(watchOf(kLevel)->Offered());
        EXPECT_EQ(ProgressBytes(folder), progress) << "watching changes no progress";
    }
    fs::remove_all(folder);
}

// The first finish of a level: back on the level selection right after it, the panel plays the
// finish and offers the new run as the finish has been shown, in the same visit, while the run's
// files are still waiting on the writer.
TEST(BestRunTest, AFirstFinishOffersItsRunAsThePanelShowsTheFinish) {
    const fs::path folder = FreshFolder("first");
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    {
        AttemptRunner attempt(options, kWorld, kLevel);
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        platform::BackgroundWriter& writer = platform::BackgroundWriter::Current();
        writer.SetHeld(true);
        attempt.Play(Shipped("W0L04.replay"));
        ASSERT_EQ(attempt.Run().outcome, AttemptResult::OutcomeEnum::Finished);
        ASSERT_TRUE(writer.IsPending(BestRunFiles::ReplayPath(kScene)));
        Frames frames(attempt.App());

        // The levels before it were finished and shown on earlier visits; this one was last shown open.
        GameDataManager& data = *GameDataManager::Instance();
        auto finished = std::make_shared<const LevelDynamicData>(true, 1.0f, true, true, true, 30.0f);
        for (int level = 0; level < kLevel; ++level) {
            data.SetLevelDynamicDataForCurrentPlayer(kWorld, level, finished);
            data.SetPresentedLevelDynamicDataForCurrentPlayer(kWorld, level, finished);
        }
        LevelSelectionSetup::Setup(LevelSelectionSetup::IntroAnimationType::MoveUp, kWorld, kLevel, true);
        GameScenesManager::LoadScene(GameScenesManager::kLevelSelectionSceneName);
        frames.Step();
        platform::Ref<LevelSelectionManager> selection = platform::FindObjectOfType<LevelSelectionManager>();
        ASSERT_TRUE(selection);
        LevelPanel* panel = selection->LevelPanels().at(static_cast<std::size_t>(kLevel)).Get();
        const WatchBestRunPanelButton* watch = panel->GetGameObject().GetComponent<WatchBestRunPanelButton>();
        ASSERT_NE(watch, nullptr);
        EXPECT_FALSE(watch->Offered()) << "not before the panel shows the finish";

        ASSERT_TRUE(frames.RunUntil([&] { return selection->InputOn(); }, 600));
        EXPECT_TRUE(panel->ShowsFinished());
        EXPECT_TRUE(watch->Offered());
        EXPECT_TRUE(watch->GetButton()->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(writer.IsPending(BestRunFiles::ReplayPath(kScene))) << "known without its file";
        writer.Flush();
    }
    fs::remove_all(folder);
}

// A level never breaks over its ghost: a missing, damaged or outdated pair, or the setting off,
// leaves the level without one, says why in the log where something is wrong, and plays on.
TEST(BestRunTest, ALevelWithoutAUsableBestRunHasNoGhostAndPlaysOn) {
    const fs::path source = FreshFolder("source");
    {
        AttemptRunner::Options options;
        options.dataDir = source.string();
        AttemptRunner keep(options, kWorld, kLevel);
        ASSERT_TRUE(keep.Begin()) << keep.Error();
        keep.Play(Shipped("W0L04.replay"));
        ASSERT_EQ(keep.Run().outcome, AttemptResult::OutcomeEnum::Finished);
    }
    const fs::path replayFile = source / "BestRun-W0L04.replay", trackFile = source / "BestRun-W0L04.track";
    ASSERT_TRUE(fs::exists(trackFile));
    auto copyPair = [&](const fs::path& to) {
        fs::copy_file(replayFile, to / replayFile.filename());
        fs::copy_file(trackFile, to / trackFile.filename());
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> lay;
        bool ghost;
        const char* logged;
    };
    const Case cases[] = {
        {"the pair as kept", copyPair, true, ""},
        {"no pair", [](const fs::path&) {}, false, ""},
        {"a damaged track",
         [&](const fs::path& to) {
             copyPair(to);
             platform::AtomicFile::WriteText((to / trackFile.filename()).string(), "QLTRACK1 but not really");
         },
         false, "not a run track; no ghost in this level"},
        {"only the replay",
         [&](const fs::path& to) { fs::copy_file(replayFile, to / replayFile.filename()); }, false,
         "missing, while its pair is there"},
        {"a run of another version of the level",
         [&](const fs::path& to) {
             Replay replay = *Replay::ReadFile(replayFile.string()).replay;
             RunTrack track =
                 *RunTrack::FromBytes(*platform::AtomicFile::Read(trackFile.string()), "t").track;
             replay.kept->levelHash ^= 1;
             track.levelHash ^= 1;
             platform::AtomicFile::WriteText((to / replayFile.filename()).string(), replay.ToText());
             platform::AtomicFile::Write((to / trackFile.filename()).string(), track.ToBytes());
         },
         false, "another version of the level"},
        {"the setting off",
         [&](const fs::path& to) {
             copyPair(to);
             platform::AtomicFile::WriteText((to / "settings.json").string(),
                                             R"({ "ints": { "GhostEnabled": 0 } })");
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = FreshFolder("case");
        c.lay(folder);
        AttemptRunner::Options options;
        options.dataDir = folder.string();
        options.maxSeconds = 3.0f;
        auto attemptOwner = std::make_unique<AttemptRunner>(options, kWorld, kLevel);
        AttemptRunner& attempt = *attemptOwner;
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        const GhostRunner* ghost = platform::FindObjectOfType<GhostRunner>();
        ASSERT_NE(ghost, nullptr);
        EXPECT_EQ(ghost->HasTrack(), c.ghost);
        EXPECT_EQ(ghost->Figure()->ActiveSelf(), c.ghost);
        if (*c.logged) {
            EXPECT_TRUE(attempt.App().GetLog().Contains(c.logged)) << c.logged;
        }
        attempt.Play(Shipped("W0L04.replay"));
        EXPECT_EQ(attempt.Run().outcome, AttemptResult::OutcomeEnum::Timeout);
        if (c.ghost) {
            EXPECT_GT(ghost->Position().x, 10.0f) << "the ghost runs along";
        }
        attemptOwner.reset();
        fs::remove_all(folder);
    }
    fs::remove_all(source);
}

// The ghost and the recorder cost a running level no allocation: the track is read and the
// recording's buffers are reserved as the scene is built.
TEST(BestRunTest, ARunningLevelWithItsGhostAllocatesNothingFromFrameToFrame) {
    const fs::path folder = FreshFolder("alloc");
    const Replay fast = Shipped("W0L04.replay");
    {
        AttemptRunner::Options options;
        options.dataDir = folder.string();
        AttemptRunner keep(options, kWorld, kLevel);
        ASSERT_TRUE(keep.Begin()) << keep.Error();
        keep.Play(fast);
        ASSERT_EQ(keep.Run().outcome, AttemptResult::OutcomeEnum::Finished);
    }
    {
        AttemptRunner::Options options;
        options.dataDir = folder.string();
        options.beforeLoad = [](platform::Application& app) { LevelLook::Install(app); };
        AttemptRunner attempt(options, kWorld, kLevel);
        ASSERT_TRUE(attempt.Begin()) << attempt.Error();
        ASSERT_TRUE(platform::FindObjectOfType<GhostRunner>()->HasTrack());
        attempt.Play(fast);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(attempt.StepFrame());
        testsupport::AllocationCounter counter;
        int frames = 0;
        while (frames < 900 && attempt.StepFrame()) ++frames;
        EXPECT_EQ(counter.Count(), 0u) << "over " << frames << " frames";
    }
    fs::remove_all(folder);
}

}  // namespace
