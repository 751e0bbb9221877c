#include "GameSession.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "SessionNotices.h"
#include "StartupTimes.h"
#include "StartupWork.h"
#include "game/bestrun/BestRunRecorder.h"
#include "game/data/BuildMode.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/PauseManager.h"
#include "game/flow/WatchSetup.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "game/services/TavrinCloudStatusDisplay.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelEditorScene.h"

namespace game {

namespace {

constexpr int kJumpFinger = 0;
// A finger that lifts cannot come down again in the same frame, so a replay's switches take turns
// with two fingers: switches on consecutive frames each come down on their own frame.
constexpr int kSwitchFingers[2] = {1, 2};
constexpr const char* kTag = "[GameSession] ";

// Whether a file can be made in `folder`; the reason when it cannot. Any thread.
struct FolderCheck {
    bool writable = false;
    std::string reason;
};
FolderCheck CheckWritable(const std::string& folder) {
    const std::string probe = folder + "/.quillibar-write-check";
    const platform::AtomicFile::Result written = platform::AtomicFile::WriteText(probe, "");
    if (!written.ok) return {false, written.error};
    platform::AtomicFile::Remove(probe);
    return {true, {}};
}

struct SoundDevice {
    std::unique_ptr<platform::SdlAudioBackend> device;  // null when none could be opened
    std::string error;                                  // why not, then
};

}  // namespace

struct GameSession::State {
    std::unique_ptr<platform::Application> app;
    platform::Window* window = nullptr;
    // Started before the first frame and taken after it (see `TakeStartupWork`).
    StartupWork<FolderCheck> folderCheck;
    StartupWork<SoundDevice> sound;
    platform::DataFolderLock lock;

    std::optional<Replay> replay;
    std::size_t nextReplayEntry = 0;
    bool replaying = false;       // the current attempt plays the replay
    bool watching = false;        // the level plays a kept run watched from a menu
    bool attemptCurrent = false;  // the observer watches the last attempt's scene
    // Attempt frame at which each of the replay's switch fingers lifts (-1: not down).
    std::array<int, 2> pendingSwitchUp{-1, -1};
    int nextSwitchFinger = 0;  // index into kSwitchFingers

    // Seeds: the source the attempts draw theirs from, and the one the next attempt starts with.
    std::mt19937 seedSource;
    uint32_t nextSeed = 0;
    std::set<std::string> levelScenes;

    // The current attempt.
    std::vector<Attempt> attempts;
    AttemptObserver observer;
    int attemptFrame = -1;

    platform::EventSubscription sceneWillLoad, sceneLoaded, stateChanged, attemptRecorded, focusChanged,
        saveFailed;

    StartupTimes startup;
    int totalFrames = 0;
    int headlessFrames = 0;
    bool screenshotRequested = false;
    std::optional<bool> screenshotResult;
};

GameSession::GameSession(GameOptions options)
    : _options(std::move(options)), _state(std::make_unique<State>()) {}

GameSession::~GameSession() {
    State& s = *_state;
    if (!s.app) return;
    TakeStartupWork(true);
    FinishAttempt();
    EndRecording();
    s.observer.Stop();
    s.sceneWillLoad.Reset();
    s.sceneLoaded.Reset();
    s.stateChanged.Reset();
    s.attemptRecorded.Reset();
    s.focusChanged.Reset();
    s.saveFailed.Reset();
    s.app.reset();
}

platform::Application& GameSession::App() { return *_state->app; }
platform::Window* GameSession::Window() { return _state->window; }
const std::vector<GameSession::Attempt>& GameSession::Attempts() const { return _state->attempts; }
int GameSession::FramesRun() const { return _state->totalFrames; }

std::string GameSession::RecordingPath(const std::string& file, int number) {
    if (number <= 1) return file;
    const std::filesystem::path path(file);
    const std::string stem = path.stem().string(), extension = path.extension().string();
    return (path.parent_path() / (stem + "-" + std::to_string(number) + extension)).string();
}

bool GameSession::Begin() {
    State& s = *_state;
    if (_options.replayFile) {
        Replay::ParseResult parsed = Replay::ReadFile(*_options.replayFile);
        if (!parsed.replay) {
            _error = parsed.error;
            return false;
        }
        s.replay = std::move(parsed.replay);
    }
    s.seedSource.seed(_options.seed ? *_options.seed : std::random_device{}());
    s.startup.Mark("options");
    s.app = std::make_unique<platform::Application>(platform::ApplicationConfig{
        .screenWidth = _options.screenWidth, .screenHeight = _options.screenHeight});
    platform::Application& app = *s.app;
    // A level's scene starting to load starts an attempt: its seed goes in first, so that the
    // level's own random pieces already draw from it, and so do a replay's clocks, before the
    // game's modules (subscribed later) note the clocks the level starts from.
    s.sceneWillLoad =
        app.SceneWillLoadEvent().Subscribe([this](const std::string& name, platform::LoadSceneModeEnum mode) {
            // The intro plays no sound; every later scene may make its clips when it wakes, which
            // it does only where the sound is heard.
            if (name != GameScenesManager::kIntroSceneName) InstallSoundDevice(true);
            if (mode == platform::LoadSceneModeEnum::Single && _state->levelScenes.contains(name))
                OnLevelSceneWillLoad();
        });
    // The game records every attempt; with --record its recording is written out.
    s.attemptRecorded = BestRunRecorder::AttemptRecordedEvent().Subscribe(
        [this](const Replay& recording, bool) { OnAttemptRecorded(recording); });
    if (!platform::Resources::AssetsFound()) {
        _error = platform::Resources::MissingAssetsMessage();
        return false;
    }
    if (_options.language)
        VXLocalization::LocalizationManager::SetLanguageOverride(
            *VXLocalization::LanguageCodeFromName(*_options.language));
    if (_options.mode) BuildMode::SetFromName(*_options.mode);
    if (_options.headlessSeconds)
        s.headlessFrames =
            std::max(1, static_cast<int>(std::lround(*_options.headlessSeconds / kFixedFrameTime)));
    s.startup.Mark("application");
    if (!OpenDataFolder()) return false;
    s.startup.Mark("data folder");

    InstallGameModules(app);
    // The player's games service: a local profile in the data folder (the tools have none).
    platform::GamesService::Install(
        app, std::make_unique<platform::LocalGamesService>(platform::DataPaths::PersistentDataPath() + "/" +
                                                           platform::LocalGamesService::kDatabaseFileName));
    s.startup.Mark("modules");
    if (!_options.headlessSeconds && !OpenWindow()) return false;
    RegisterGameScenes(app);
    // The player sees when the cloud copy is being saved or loaded.
    MakeTavrinCloudStatusDisplay();
    s.startup.Mark("scenes");

    GameDataManager* data = GameDataManager::Instance();
    if (!data || data->NumberOfWorlds() == 0) {
        _error = "the catalogue of levels could not be read from " + platform::Resources::AssetsRoot();
        return false;
    }
    if (_options.worldNum >= data->NumberOfWorlds() ||
        _options.levelNum >= data->WorldStaticData(_options.worldNum).NumberOfLevels()) {
        _error = "no level " + std::to_string(_options.levelNum) + " in world " +
                 std::to_string(_options.worldNum);
        return false;
    }
    // A kept best run names its level; it plays there unless a level is asked for.
    if (s.replay && s.replay->kept && !_options.levelGiven) {
        bool found = false;
        for (int w = 0; w < data->NumberOfWorlds() && !found; ++w)
            for (int l = 0; l < data->WorldStaticData(w).NumberOfLevels() && !found; ++l)
                if (data->LevelStaticData(w, l).SceneName() == s.replay->kept->level) {
                    _options.worldNum = w;
                    _options.levelNum = l;
                    found = true;
                }
        if (!found) {
            _error =
                "the replay is the kept run of " + s.replay->kept->level + ", which is not in the catalogue";
            return false;
        }
    }
    const std::string sceneName = data->LevelStaticData(_options.worldNum, _options.levelNum).SceneName();
    if (!app.HasScene(sceneName)) {
        _error = "no level file for scene " + sceneName;
        return false;
    }
    // The level editor shows the level asked for on the command line.
    if (_options.levelGiven) SetLevelEditorLevel(app, sceneName);
    for (int w = 0; w < data->NumberOfWorlds(); ++w)
        for (int l = 0; l < data->WorldStaticData(w).NumberOfLevels(); ++l)
            s.levelScenes.insert(data->LevelStaticData(w, l).SceneName());

    // The main game scene it adds is the attempt's; its first frame is frame 0.
    s.sceneLoaded =
        app.SceneLoadedEvent().Subscribe([this](platform::Scene& scene, platform::LoadSceneModeEnum) {
            if (scene.Name() == GameScenesManager::kMainGameSceneName) OnAttemptStarted();
        });
    s.focusChanged = app.FocusEvent().Subscribe([this](bool focused) {
        if (!focused) PressPauseOnFocusLoss();
    });
    s.saveFailed = platform::BackgroundWriter::Current().WriteFailedEvent().Subscribe(
        [this](const platform::BackgroundWriter::Failure& failure) {
            // The writer has logged it; the player sees it too. The progress stays in memory and
            // goes with the next save.
            for (Attempt& attempt : _state->attempts)
                if (attempt.recordedTo == failure.path) {
                    attempt.recordedTo.clear();
                    SessionNotices::Current().Post("Recording not written: " + failure.error);
                    return;
                }
            SessionNotices::Current().Post("Not saved: " + failure.error);
        });

    s.startup.Mark("catalogue");
    if (_options.scene) {
        if (!app.HasScene(*_options.scene)) {
            _error = "no scene " + *_options.scene;
            return false;
        }
        GameScenesManager::LoadScene(*_options.scene);
        return true;
    }
    if (_options.startAtIntro) {
        GameScenesManager::LoadScene(GameScenesManager::kIntroSceneName);
        return true;
    }
    MainGameSetup::Setup(_options.worldNum, _options.levelNum);
    GameScenesManager::LoadScene(sceneName);
    if (!GameplayManager::Instance()) {
        _error = "level " + sceneName + " could not be built";
        return false;
    }
    return true;
}

bool GameSession::OpenDataFolder() {
    State& s = *_state;
    if (_options.dataDir) {
        const std::string& folder = *_options.dataDir;
        std::error_code error;
        if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
            _error = "cannot use the data folder " + folder + ": it is not a folder";
            return false;
        }
        std::filesystem::create_directories(folder, error);
        if (error == std::errc::not_a_directory || error == std::errc::file_exists) {
            _error = "cannot use the data folder " + folder + ": " + error.message();
            return false;
        }
        platform::DataPaths::SetPersistentDataPath(folder);
        platform::DataPaths::SetSettingsPath(folder);
    }
    const std::string folder = platform::DataPaths::PersistentDataPath();
    if (s.lock.Acquire(folder) == platform::DataFolderLock::StatusEnum::InUse) {
        Refuse(s.lock.Message());
        return false;
    }
    if (s.lock.Held()) {
        // No other game writes here now: what an interrupted save left behind can go.
        for (const std::string& settingsFolder : {folder, platform::DataPaths::SettingsPath()})
            for (const std::string& stale : platform::AtomicFile::RemoveStaleTemporaries(settingsFolder))
                platform::Log::Info(kTag + std::string("removed ") + stale + ", left by an interrupted save");
    }
    // The check writes and flushes a file, which can take long on a slow disk; the player is
    // told after the first frame.
    s.folderCheck.Start([folder] { return CheckWritable(folder); });
    return true;
}

bool GameSession::OpenWindow() {
    State& s = *_state;
    platform::Application& app = *s.app;
    platform::Window::Config config;
    config.width = _options.screenWidth;
    config.height = _options.screenHeight;
    config.fullScreen = _options.fullScreen.value_or(-1);
    config.vsync = _options.vsync && !_options.screenshotFile;
    config.forwardInput = !s.replay;
    std::string error;
    s.window = platform::Window::Open(app, config, &error);
    if (!s.window) {
        _error = "no window: " + error + "; use --headless SECONDS to run without one";
        return false;
    }
    s.startup.Mark("window");
    LevelLook::Install(app);
    // Taken at the start of a frame once open, or waited for by the first scene that may sound.
    s.sound.Start([] {
        SoundDevice opened;
        opened.device = platform::SdlAudioBackend::Open(platform::AudioMixer::kSampleRate, &opened.error);
        return opened;
    });
    // Frames follow the real clock (or a replay's frame times) and rarely fall on physics steps:
    // draw the runner and the camera between their steps, so motion stays smooth at any display
    // rate. Screenshots keep frames on the steps, so a picture shows exactly a step's state.
    if (!_options.screenshotFile)
        if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Current())
            physics->SetDrawInterpolation(true);
    return true;
}

void GameSession::InstallSoundDevice(bool wait) {
    std::optional<SoundDevice> opened = _state->sound.Take(wait);
    if (!opened) return;
    if (opened->device)
        platform::AudioModule::Install(*_state->app, std::move(opened->device));
    else
        platform::Log::Warning("[Audio] No sound device (" + opened->error + "): playing without sound");
}

void GameSession::TakeStartupWork(bool wait) {
    InstallSoundDevice(wait);
    if (std::optional<FolderCheck> check = _state->folderCheck.Take(wait); check && !check->writable) {
        const std::string line = "Progress cannot be saved in " + platform::DataPaths::PersistentDataPath() +
                                 " (" + check->reason +
                                 "); it is kept while the game runs and saved once the folder can be written";
        platform::Log::Error(kTag + line);
        SessionNotices::Current().Post(line, SessionNotices::kShowSeconds * 2.0);
    }
}

void GameSession::Refuse(const std::string& message) {
    _error = message;
    // Until the interface has a dialog, the window says it too, for a player who started the game
    // from a menu and sees no terminal.
    if (_options.headlessSeconds) return;
    State& s = *_state;
    if (!s.window) {
        platform::Window::Config config;
        config.width = _options.screenWidth;
        config.height = _options.screenHeight;
        config.fullScreen = 0;
        s.window = platform::Window::Open(*s.app, config, nullptr);
    }
    if (!s.window) return;
    std::string line = message;
    line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    SessionNotices& notices = SessionNotices::Current();
    notices.SetCentered(true);
    notices.Post(line + ".", -1.0);
    notices.Post("This window closes by itself.", -1.0);
    if (_options.screenshotFile)
        platform::Screenshot::CaptureScreenshot(
            *_options.screenshotFile, [&s](bool ok, const std::string&) { s.screenshotResult = ok; });
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(kRefusalSeconds);
    while (!s.app->HasQuit() && Clock::now() < until && !s.screenshotResult) {
        s.window->PumpEvents();
        s.app->RunFrame(1.0 / 30.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
    }
}

void GameSession::OnLevelSceneWillLoad() {
    State& s = *_state;
    FinishAttempt();
    // A watched run brings its own seed and clocks, and is no attempt of the player's.
    if (WatchSetup::IsWatching()) return;
    // The replay plays the first attempt; the player has every later one.
    const bool replayed = s.replay && s.attempts.empty();
    s.nextSeed = replayed ? (s.replay->hasSeed ? s.replay->seed : 0u) : static_cast<uint32_t>(s.seedSource());
    platform::Random::InitState(s.nextSeed);
    platform::TimeState& time = s.app->GetTime();
    // A replay of a later attempt starts from the clocks it was recorded at, so its timers round
    // as they did. The first level loads before any frame, so nothing waits on the old clocks.
    if (replayed && s.replay->startClock) {
        const Replay::StartClock& clock = *s.replay->startClock;
        time.time = clock.time;
        time.fixedTime = clock.fixedTime;
        time.unscaledTime = clock.unscaledTime;
        time.realtimeSinceStartup = clock.realtimeSinceStartup;
        time.frameCount = clock.frameCount;
        time.timeScale = clock.timeScale;
    }
}

void GameSession::OnAttemptStarted() {
    State& s = *_state;
    s.watching = WatchSetup::IsWatching();
    if (s.watching) {
        s.attemptCurrent = false;
        s.observer.Stop();
        s.replaying = false;
        s.attemptFrame = -1;
        // The player's input reaches the game: a press ends the watch.
        if (s.window) s.window->SetForwardInput(true);
        return;
    }
    Attempt attempt;
    attempt.seed = s.nextSeed;
    if (platform::Scene* level = s.app->ActiveScene()) attempt.scene = level->Name();
    s.attempts.push_back(attempt);
    s.attemptCurrent = true;
    s.attemptFrame = -1;
    s.replaying = s.replay && s.attempts.size() == 1;
    if (s.window) s.window->SetForwardInput(!s.replaying);
    s.nextReplayEntry = 0;
    s.pendingSwitchUp = {-1, -1};
    s.nextSwitchFinger = 0;
    s.observer.Watch();

    s.stateChanged.Reset();
    if (auto* gameplay = GameplayManager::Instance())
        s.stateChanged =
            gameplay->GameStateDidChangeEvent.Subscribe([this](GameplayManager::GameStateEnum state) {
                if (state == GameplayManager::GameStateEnum::Finished ||
                    state == GameplayManager::GameStateEnum::Dead)
                    FinishAttempt();
            });
}

void GameSession::FinishAttempt() {
    State& s = *_state;
    if (s.attempts.empty() || !s.attemptCurrent) return;
    s.attempts.back().result = s.observer.Result();
}

void GameSession::EndRecording() {
    // An attempt still running when the game ends is recorded up to here.
    if (_state->app)
        if (BestRunRecorder* recorder = platform::FindObjectOfType<BestRunRecorder>())
            recorder->EndRecording();
}

void GameSession::OnAttemptRecorded(const Replay& recording) {
    State& s = *_state;
    if (!_options.recordFile || s.attempts.empty() || !s.attemptCurrent) return;
    FinishAttempt();
    Attempt& attempt = s.attempts.back();
    if (!attempt.recordedTo.empty()) return;
    const std::string path = RecordingPath(*_options.recordFile, static_cast<int>(s.attempts.size()));
    // Written by the background writer, so the frame that ends the attempt never waits on the
    // disk; a failure comes back through the writer's event.
    platform::BackgroundWriter::Current().WriteText(path, recording.ToText());
    attempt.recordedTo = path;
    platform::Log::Info(kTag + std::string("recorded attempt ") + std::to_string(s.attempts.size()) + " of " +
                        attempt.scene + " into " + path + ": " + attempt.result.ToJson());
}

void GameSession::PressPauseOnFocusLoss() {
    // Losing the focus while playing presses the pause, as the pause key would; it is not the
    // application's pause (nothing is saved, nothing signs in again when the focus returns). A
    // replay plays on.
    State& s = *_state;
    if (s.replaying || s.watching) return;
    GameplayManager* gameplay = GameplayManager::Instance();
    CoreManagers* core = CoreManagers::Instance();
    PauseManager* pause = core ? core->GetPauseManager() : nullptr;
    HUDManager* hud = core ? core->GetHUDManager() : nullptr;
    if (!gameplay || !pause || !hud || gameplay->GameState() != GameplayManager::GameStateEnum::Playing ||
        pause->Paused())
        return;
    hud->PauseButtonWasPressed();
}

double GameSession::FrameSeconds(double realSeconds) const {
    const State& s = *_state;
    if (s.replaying) return s.replay->FrameTimeAt(std::max(0, s.attemptFrame));
    if (s.watching)
        if (const std::optional<double> seconds = WatchSetup::NextFrameSeconds()) return *seconds;
    // Headless runs and screenshots are the same on every run.
    if (_options.headlessSeconds || _options.screenshotFile) return kFixedFrameTime;
    return realSeconds;
}

void GameSession::BeforeFrame() {
    State& s = *_state;
    ++s.attemptFrame;
    s.observer.BeginFrame(s.attemptFrame);
    if (!s.replaying) return;
    platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    const bool flip = LocalSettings::FlipControls();
    const GameControlsManager* controls = GameControlsManager::Instance();
    const float border = controls ? controls->TopBorder() : GameControlsManager::kDefaultTopBorder;
    const platform::Vector2 jump = GameControlsManager::FingerPosition(true, width, height, flip, border);
    const platform::Vector2 sw = GameControlsManager::FingerPosition(false, width, height, flip, border);
    for (int i = 0; i < 2; ++i)
        if (s.pendingSwitchUp[i] == s.attemptFrame) {
            fingers.TouchUp(kSwitchFingers[i]);
            s.pendingSwitchUp[i] = -1;
        }
    const auto& entries = s.replay->entries;
    while (s.nextReplayEntry < entries.size() && entries[s.nextReplayEntry].frame <= s.attemptFrame) {
        switch (entries[s.nextReplayEntry].action) {
            case Replay::ActionEnum::JumpDown:
                fingers.TouchDown(kJumpFinger, jump);
                break;
            case Replay::ActionEnum::JumpUp:
                fingers.TouchUp(kJumpFinger);
                break;
            case Replay::ActionEnum::Switch:
                fingers.TouchDown(kSwitchFingers[s.nextSwitchFinger], sw);
                s.pendingSwitchUp[s.nextSwitchFinger] = s.attemptFrame + 1;
                s.nextSwitchFinger = 1 - s.nextSwitchFinger;
                break;
        }
        ++s.nextReplayEntry;
    }
}

void GameSession::AfterFrame() { ++_state->totalFrames; }

bool GameSession::Step(double realSeconds) {
    State& s = *_state;
    platform::Application& app = *s.app;
    if (app.HasQuit()) return false;
    if (s.window) s.window->PumpEvents();
    if (app.HasQuit()) return false;
    TakeStartupWork(false);
    BeforeFrame();
    if (_options.screenshotFile && s.totalFrames == _options.screenshotFrame && !s.screenshotRequested) {
        s.screenshotRequested = true;
        platform::Screenshot::CaptureScreenshot(
            *_options.screenshotFile, [&s](bool ok, const std::string&) { s.screenshotResult = ok; });
    }
    if (s.totalFrames == 0) s.startup.Mark("first scene");
    app.RunFrame(FrameSeconds(realSeconds));
    if (s.window) s.startup.FirstFramePresented();
    AfterFrame();
    if (s.screenshotResult) return false;
    if (s.headlessFrames > 0 && s.totalFrames >= s.headlessFrames) return false;
    return !app.HasQuit();
}

int GameSession::Run() {
    State& s = *_state;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        const auto frameStart = Clock::now();
        const double realSeconds = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        const bool replayedFrame = s.replaying;
        const std::optional<double> watchedFrame =
            s.watching ? WatchSetup::NextFrameSeconds() : std::optional<double>();
        const bool more = Step(realSeconds);
        if (!more) break;
        if (!s.window || _options.screenshotFile) continue;
        // A replay or a watched run plays at the pace it was recorded at; play keeps to the display.
        if (replayedFrame)
            s.window->PaceFrameTo(frameStart, s.replay->FrameTimeAt(std::max(0, s.attemptFrame)));
        else if (watchedFrame)
            s.window->PaceFrameTo(frameStart, *watchedFrame);
        else
            s.window->PaceFrame(frameStart);
    }
    FinishAttempt();
    EndRecording();
    if (_options.screenshotFile && !s.screenshotResult.value_or(false)) return 1;
    return 0;
}

}  // namespace game
