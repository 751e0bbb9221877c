// The game's session driven frame by frame as the executable drives it: in a window at an uneven
// frame rate, and headless.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "GameSession.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/PauseManager.h"
#include "game/flow/TimeManager.h"
#include "game/input/GameControlsManager.h"
#include "game/level/Replay.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Application.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/render/Screenshot.h"
#include "platform/storage/BackgroundWriter.h"
#include "scenes/InterfaceStyle.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "unit/render/GlTestDisplay.h"
#include "unit/render/ScreenshotPixels.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

fs::path FreshFolder(const char* name) {
    const fs::path folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A player's fingers: a short jump now and then, and a switch at a fixed moment of each attempt,
// which ends the attempt on the first level's coloured ground.
class ScriptedPlayer {
public:
    void BeforeFrame(const GameSession& session) {
        const std::size_t attempt = session.Attempts().size();
        if (attempt != _attempt) {
            _attempt = attempt;
            _frame = 0;
        }
        ++_frame;
        platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
        const float w = static_cast<float>(platform::Screen::Width()),
                    h = static_cast<float>(platform::Screen::Height());
        const TimeManager* time = TimeManager::Instance();
        const float t = time ? time->LevelElapsedTime() : 0.0f;
        const bool jump = t > 0.4f && std::fmod(t, 1.1f) < 0.3f;
        if (jump != _jumpHeld) {
            if (jump)
                fingers.TouchDown(0, GameControlsManager::FingerPosition(true, w, h, false));
            else
                fingers.TouchUp(0);
            _jumpHeld = jump;
        }
        // A switch on ground of the runner's colour, late enough to be far from the start.
        if (_switchDown) {
            fingers.TouchUp(1);
            _switchDown = false;
        } else if (!_switched && t > 1.9f + 0.3f * static_cast<float>(attempt)) {
            fingers.TouchDown(1, GameControlsManager::FingerPosition(false, w, h, false));
            _switchDown = _switched = true;
        }
        if (t < 0.1f) _switched = false;
    }

private:
    std::size_t _attempt = 0;
    int _frame = 0;
    bool _jumpHeld = false, _switchDown = false, _switched = false;
};

// What a player did in the window, at a frame rate that wanders between 30 and 300 frames a
// second (so many frames hold no physics step, some hold two), plays back in quillibar-sim on the
// same frames to the same result, for the first attempt and for the one after a restart.
TEST(GameSessionTest, AttemptsRecordedInAWindowAtAnUnevenRateReplayHeadlessToTheSameResult) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const fs::path folder = FreshFolder("quillibar-session-record");
    GameOptions options;
    options.dataDir = (folder / "data").string();
    options.recordFile = (folder / "run.replay").string();
    options.screenWidth = 640;
    options.screenHeight = 360;
    options.fullScreen = 0;
    options.vsync = false;
    options.seed = 11;
    {
        GameSession session(options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        // Held, the writer shows what the frames left to it: the frame that ends an attempt
        // queues its recording and never waits for the disk.
        platform::BackgroundWriter& writer = platform::BackgroundWriter::Current();
        writer.SetHeld(true);
        const double frameTimes[] = {1.0 / 144.0, 1.0 / 60.0, 1.0 / 97.0, 1.0 / 30.0,
                                     1.0 / 300.0, 1.0 / 75.0, 0.0123};
        ScriptedPlayer player;
        for (int frame = 0; frame < 6000 && session.Attempts().size() < 3; ++frame) {
            player.BeforeFrame(session);
            ASSERT_TRUE(session.Step(frameTimes[frame % 7]));
        }
        ASSERT_GE(session.Attempts().size(), 3u) << "the scripted attempts did not end";
        EXPECT_TRUE(writer.IsPending(*options.recordFile));
        EXPECT_FALSE(fs::exists(*options.recordFile)) << "written inside a frame";
        writer.Flush();

        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE("attempt " + std::to_string(i + 1));
            const GameSession::Attempt& attempt = session.Attempts()[i];
            ASSERT_EQ(attempt.recordedTo,
                      GameSession::RecordingPath(*options.recordFile, static_cast<int>(i + 1)));
            const std::string replay = ReadWhole(attempt.recordedTo);
            EXPECT_EQ(replay.rfind("quillibar-replay 2\n", 0), 0u) << replay.substr(0, 80);
            EXPECT_NE(replay.find("seed " + std::to_string(attempt.seed) + "\n"), std::string::npos);

            const testsupport::ProgramResult sim = testsupport::RunProgram(
                QUILLIBAR_SIM, {"--world", "0", "--level-num", "0", "--replay", attempt.recordedTo}, {},
                120.0);
            ASSERT_EQ(sim.status, 0) << sim.err;
            EXPECT_EQ(Json::parse(sim.out, nullptr, false), Json::parse(attempt.result.ToJson()))
                << "window: " << attempt.result.ToJson() << "\nsim:    " << sim.out;
            EXPECT_NE(attempt.result.frames, 0);
        }
        EXPECT_NE(session.Attempts()[0].seed, session.Attempts()[1].seed)
            << "each attempt draws a seed of its own";
    }
    fs::remove_all(folder);
}

// The first frame of a start is the intro's bare background (no title flashing in full before
// it fades in), the title comes in after it, and the sound device, opened while those frames
// draw, plays by the time the intro hands over to the first level.
TEST(GameSessionTest, TheIntroStartsBareTheTitleFadesInAndTheSoundIsThereForTheFirstLevel) {
    if (!testsupport::GlTestDisplay::Get().Available())
        GTEST_SKIP() << "no display: " << testsupport::GlTestDisplay::Get().Reason();
    const fs::path folder = FreshFolder("quillibar-session-intro");
    const char* driverBefore = std::getenv("SDL_AUDIODRIVER");
    const std::optional<std::string> driver =
        driverBefore ? std::optional<std::string>(driverBefore) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that opens without sound hardware
    GameOptions options;
    options.dataDir = (folder / "data").string();
    options.screenWidth = 640;
    options.screenHeight = 360;
    options.fullScreen = 0;
    options.vsync = false;
    options.seed = 5;
    options.startAtIntro = true;
    {
        GameSession session(options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        auto frameAt = [&](int frame) {
            const std::string path = (folder / ("frame" + std::to_string(frame) + ".png")).string();
            std::optional<bool> written;
            platform::Screenshot::CaptureScreenshot(
                path, [&written](bool ok, const std::string&) { written = ok; });
            EXPECT_TRUE(session.Step(GameSession::kFixedFrameTime));
            EXPECT_TRUE(written.value_or(false)) << "frame " << frame;
            return platform::Screenshot::LoadPng(path).value_or(platform::Screenshot::Image{});
        };
        const platform::Rect screen{0, 0, 640, 360};
        const platform::Screenshot::Image first = frameAt(0);
        ASSERT_EQ(first.width, 640);
        EXPECT_EQ(testsupport::InkPixels(first, screen, InterfaceStyle::kBackground, 0.05f), 0)
            << "the first frame shows only the intro's background";
        for (int frame = 1; frame < 60; ++frame) ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        const platform::Screenshot::Image titled = frameAt(60);
        EXPECT_GT(testsupport::InkPixels(titled, {160, 90, 320, 180}, InterfaceStyle::kBackground, 0.05f),
                  1000)
            << "a second in, the title is there";

        auto scene = [&session] {
            const platform::Scene* active = session.App().ActiveScene();
            return active ? active->Name() : std::string();
        };
        for (int frame = 61; frame < 600 && scene() == "Intro"; ++frame)
            ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        ASSERT_NE(scene(), "Intro") << "the intro did not end";
        platform::AudioModule* audio = platform::AudioModule::Current();
        ASSERT_TRUE(audio);
        EXPECT_TRUE(audio->Backend().IsDevice()) << "the first level plays through the sound device";
    }
    if (driver)
        setenv("SDL_AUDIODRIVER", driver->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(folder);
}

// Losing the window's focus while playing presses the pause (the state is paused and the pause
// menu is up) without the application's pause: nothing is saved.
// A replay's switches on consecutive frames each come down on their own frame: recorded again
// while it plays, the attempt has them where the replay had them. An odd number of them leaves
// the runner red, to die on the blue ground after the start's neutral one, which ends the attempt.
TEST(GameSessionTest, AReplaysSwitchesOnConsecutiveFramesPlayOnTheirOwnFrames) {
    const testsupport::TempFolder temp("quillibar-session-switches");
    const fs::path folder = temp.Path();
    {
        std::ofstream(folder / "switches.replay") << "quillibar-replay 1\n30 switch\n31 switch\n32 switch\n"
                                                     "60 switch\n61 switch\n";
    }
    GameOptions options;
    options.dataDir = (folder / "data").string();
    options.headlessSeconds = 1000.0f;
    options.worldNum = 0;
    options.levelNum = 1;
    options.levelGiven = true;
    options.replayFile = (folder / "switches.replay").string();
    options.recordFile = (folder / "run.replay").string();
    {
        GameSession session(options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        for (int frame = 0;
             frame < 1500 && (session.Attempts().empty() || session.Attempts()[0].recordedTo.empty());
             ++frame)
            ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        ASSERT_FALSE(session.Attempts().empty());
        ASSERT_FALSE(session.Attempts()[0].recordedTo.empty()) << "the attempt did not end";
        platform::BackgroundWriter::Current().Flush();
    }
    const Replay::ParseResult recorded = Replay::ReadFile((folder / "run.replay").string());
    ASSERT_TRUE(recorded.replay) << recorded.error;
    std::vector<int> switches;
    for (const Replay::Entry& entry : recorded.replay->entries)
        if (entry.action == Replay::ActionEnum::Switch) switches.push_back(entry.frame);
    EXPECT_EQ(switches, (std::vector<int>{30, 31, 32, 60, 61}));
}

// One recording serves both: the replay that --record writes of a first finish is the kept best
// run's own, line for line, but for the kept run's line; the attempt that dies after it is
// recorded too, and keeps nothing.
TEST(GameSessionTest, RecordWritesTheRecordingTheBestRunKeeps) {
    const testsupport::TempFolder temp("quillibar-session-kept");
    const fs::path folder = temp.Path();
    GameOptions options;
    options.dataDir = (folder / "data").string();
    options.headlessSeconds = 1000.0f;
    options.worldNum = 0;
    options.levelNum = 3;
    options.levelGiven = true;
    options.seed = 5;
    options.replayFile = std::string(QUILLIBAR_ASSETS_DIR) + "/replays/W0L04.replay";
    options.recordFile = (folder / "run.replay").string();
    const fs::path kept = folder / "data" / "BestRun-W0L04.replay";
    {
        GameSession session(options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        auto recorded = [&session](std::size_t attempt) {
            return session.Attempts().size() > attempt && !session.Attempts()[attempt].recordedTo.empty();
        };
        for (int frame = 0; frame < 4000 && !recorded(0); ++frame)
            ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        ASSERT_TRUE(recorded(0)) << "the first attempt did not end";
        EXPECT_EQ(session.Attempts()[0].result.outcome, AttemptResult::OutcomeEnum::Finished);
        platform::BackgroundWriter::Current().Flush();
        std::string keptText = ReadWhole(kept.string());
        const std::size_t keptLine = keptText.find("\nkept W0L04 ");
        ASSERT_NE(keptLine, std::string::npos) << keptText.substr(0, 200);
        keptText.erase(keptLine + 1, keptText.find('\n', keptLine + 1) - keptLine);
        EXPECT_EQ(ReadWhole(*options.recordFile), keptText);

        // The next attempt, as Restart starts it, with no fingers: the runner dies on its way.
        MainGameSetup::Setup(0, 3);
        GameScenesManager::LoadScene("W0L04");
        for (int frame = 0; frame < 4000 && !recorded(1); ++frame)
            ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        ASSERT_TRUE(recorded(1)) << "the second attempt did not end";
        EXPECT_EQ(session.Attempts()[1].result.outcome, AttemptResult::OutcomeEnum::Dead);
        platform::BackgroundWriter::Current().Flush();
        const Replay::ParseResult second = Replay::ReadFile(session.Attempts()[1].recordedTo);
        ASSERT_TRUE(second.replay) << second.error;
        EXPECT_EQ(second.replay->seed, session.Attempts()[1].seed);
        EXPECT_TRUE(second.replay->startClock) << "a later attempt says the clocks it started at";
        EXPECT_FALSE(second.replay->kept);
    }
    const Replay::ParseResult stillKept = Replay::ReadFile(kept.string());
    ASSERT_TRUE(stillKept.replay) << stillKept.error;
    EXPECT_EQ(stillKept.replay->seed, 0u) << "the first finish stays the best run";
}

TEST(GameSessionTest, LosingTheFocusWhilePlayingPressesThePauseAndSavesNothing) {
    const fs::path folder = FreshFolder("quillibar-session-focus");
    GameOptions options;
    options.dataDir = (folder / "data").string();
    options.headlessSeconds = 1000.0f;
    options.seed = 3;
    {
        GameSession session(options);
        ASSERT_TRUE(session.Begin()) << session.Error();
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(session.Step(GameSession::kFixedFrameTime));
        ASSERT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Playing);

        session.App().SetFocused(false);
        session.Step(GameSession::kFixedFrameTime);
        EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Paused);
        PauseManager* pause = CoreManagers::Instance()->GetPauseManager();
        ASSERT_TRUE(pause);
        EXPECT_TRUE(pause->Paused());
        EXPECT_TRUE(pause->GetPauseMenuManager()) << "the pause menu shows";
        session.App().SetFocused(true);
        for (int frame = 0; frame < 10; ++frame) session.Step(GameSession::kFixedFrameTime);
        EXPECT_EQ(GameplayManager::Instance()->GameState(), GameplayManager::GameStateEnum::Paused)
            << "the player continues, not the focus";
        platform::BackgroundWriter::Current().Flush();
        EXPECT_FALSE(fs::exists(folder / "data" / "GameDynamicData.dat")) << "no application pause, no save";
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game
