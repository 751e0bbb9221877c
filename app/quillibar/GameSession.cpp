#include "GameSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/input/GameControlsManager.h"
#include "game/level/LevelLook.h"
#include "game/localization/LanguageCode.h"
#include "game/localization/LocalizationManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/games/LocalGamesService.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataPaths.h"
#include "scenes/GameScenes.h"

namespace game {

namespace {

constexpr double kReplayFrameTime = 0.02;
constexpr int kJumpFinger = 0;
constexpr int kSwitchFinger = 1;

}  // namespace

struct GameSession::State {
    std::unique_ptr<platform::Application> app;
    platform::Window* window = nullptr;
    std::optional<Replay> replay;
    std::size_t nextReplayEntry = 0;
    bool replaying = false;
    int pendingSwitchUp = -1;  // attempt frame at which the replay's switch finger lifts

    // The attempt being played or recorded: frames since its start, and how many have started.
    int attemptFrame = -1;
    int attempts = 0;
    Replay recording;
    bool recordingDone = false;
    bool lastJumpHeld = false;
    platform::EventSubscription sceneLoaded, switchPressed, stateChanged;

    int totalFrames = 0;
    bool screenshotRequested = false;
    std::optional<bool> screenshotResult;
};

GameSession::GameSession(GameOptions options)
    : _options(std::move(options)), _state(std::make_unique<State>()) {}

GameSession::~GameSession() {
    if (_state->app) {
        WriteRecording();
        _state->sceneLoaded.Reset();
        _state->switchPressed.Reset();
        _state->stateChanged.Reset();
        _state->app.reset();
    }
}

platform::Application& GameSession::App() { return *_state->app; }

bool GameSession::Begin() {
    State& s = *_state;
    if (_options.replayFile) {
        Replay::ParseResult parsed = Replay::ReadFile(*_options.replayFile);
        if (!parsed.replay) {
            _error = parsed.error;
            return false;
        }
        s.replay = std::move(parsed.replay);
        if (s.replay->hasSeed) _options.seed = s.replay->seed;
        s.replaying = true;
    }
    s.app = std::make_unique<platform::Application>(platform::ApplicationConfig{
        .seed = _options.seed, .screenWidth = _options.screenWidth, .screenHeight = _options.screenHeight});
    platform::Application& app = *s.app;
    if (_options.language)
        VXLocalization::LocalizationManager::SetLanguageOverride(
            *VXLocalization::LanguageCodeFromName(*_options.language));
    if (_options.dataDir) {
        std::error_code ec;
        std::filesystem::create_directories(*_options.dataDir, ec);
        platform::DataPaths::SetPersistentDataPath(*_options.dataDir);
        platform::DataPaths::SetSettingsPath(*_options.dataDir);
    }
    InstallGameModules(app);
    // The player's games service: a local profile in the data folder (the tools have none).
    platform::GamesService::Install(app, std::make_unique<platform::LocalGamesService>(
                                             platform::DataPaths::PersistentDataPath() + "/" +
                                             platform::LocalGamesService::kDatabaseFileName));
    if (!_options.headlessSeconds) {
        platform::Window::Config config;
        config.width = _options.screenWidth;
        config.height = _options.screenHeight;
        config.fullScreen = _options.fullScreen.value_or(-1);
        config.vsync = _options.vsync && !_options.replayFile && !_options.screenshotFile;
        config.forwardInput = !s.replaying;
        std::string error;
        s.window = platform::Window::Open(app, config, &error);
        if (!s.window) {
            _error = "no window: " + error + " (use --headless SECONDS to run without one)";
            return false;
        }
        LevelLook::Install(app);
        std::string audioError;
        if (auto device = platform::SdlAudioBackend::Open(platform::AudioMixer::kSampleRate, &audioError))
            platform::AudioModule::Install(app, std::move(device));
        else
            platform::Log::Warning("[Audio] No sound device (" + audioError + "): playing without sound");
        // On the real clock frames rarely fall on physics steps: draw the runner and the camera
        // between their steps, so motion stays smooth at any display rate.
        const bool fixedFrames = _options.replayFile || _options.screenshotFile;
        if (!fixedFrames)
            if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Current())
                physics->SetDrawInterpolation(true);
    }
    RegisterGameScenes(app);

    GameDataManager* data = GameDataManager::Instance();
    if (!data || data->NumberOfWorlds() == 0) {
        _error = "the catalogue of levels could not be read";
        return false;
    }
    if (_options.worldNum >= data->NumberOfWorlds() ||
        _options.levelNum >= data->WorldStaticData(_options.worldNum).NumberOfLevels()) {
        _error = "no level " + std::to_string(_options.levelNum) + " in world " +
                 std::to_string(_options.worldNum);
        return false;
    }
    const std::string sceneName = data->LevelStaticData(_options.worldNum, _options.levelNum).SceneName();
    if (!app.HasScene(sceneName)) {
        _error = "no level file for scene " + sceneName;
        return false;
    }

    // Each load of the main game scene starts an attempt; its first frame is frame 0.
    s.sceneLoaded =
        app.SceneLoadedEvent().Subscribe([this](platform::Scene& scene, platform::LoadSceneModeEnum) {
            if (scene.Name() != GameScenesManager::kMainGameSceneName) return;
            State& st = *_state;
            st.attemptFrame = -1;
            ++st.attempts;
            if (st.attempts > 1 && st.replaying) {
                // A replay is one attempt; after it the player has the controls.
                st.replaying = false;
                if (st.window) st.window->SetForwardInput(true);
            }
            if (st.attempts > 1) st.recordingDone = true;
            if (auto* controls = GameControlsManager::Instance())
                st.switchPressed = controls->SwitchButtonWasPressedEvent.Subscribe([this] {
                    State& r = *_state;
                    if (_options.recordFile && !r.recordingDone && r.attemptFrame >= 0)
                        r.recording.entries.push_back({r.attemptFrame, Replay::ActionEnum::Switch});
                });
            if (auto* gameplay = GameplayManager::Instance())
                st.stateChanged =
                    gameplay->GameStateDidChangeEvent.Subscribe([this](GameplayManager::GameStateEnum state) {
                        if (state == GameplayManager::GameStateEnum::Finished ||
                            state == GameplayManager::GameStateEnum::Dead)
                            WriteRecording();
                    });
        });
    s.recording.seed = _options.seed;
    s.recording.hasSeed = _options.seed != 0;

    if (_options.scene) {
        if (!app.HasScene(*_options.scene)) {
            _error = "no scene " + *_options.scene;
            return false;
        }
        GameScenesManager::LoadScene(*_options.scene);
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

void GameSession::BeforeFrame() {
    State& s = *_state;
    ++s.attemptFrame;
    if (!s.replaying || !s.replay) return;
    platform::ScriptedInput& fingers = platform::InputModule::Current()->Scripted();
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    const bool flip = LocalSettings::FlipControls();
    const platform::Vector2 quarter{width * 0.25f, height * 0.5f},
        threeQuarters{width * 0.75f, height * 0.5f};
    const bool quarterIsJump = GameControlsManager::IsInJumpZone(quarter, width, flip);
    const platform::Vector2 jump = quarterIsJump ? quarter : threeQuarters;
    const platform::Vector2 sw = quarterIsJump ? threeQuarters : quarter;
    if (s.pendingSwitchUp == s.attemptFrame) {
        fingers.TouchUp(kSwitchFinger);
        s.pendingSwitchUp = -1;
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
                fingers.TouchDown(kSwitchFinger, sw);
                s.pendingSwitchUp = s.attemptFrame + 1;
                break;
        }
        ++s.nextReplayEntry;
    }
}

void GameSession::AfterFrame() {
    State& s = *_state;
    ++s.totalFrames;
    if (_options.recordFile && !s.recordingDone && s.attemptFrame >= 0)
        if (auto* controls = GameControlsManager::Instance()) {
            const bool held = controls->JumpButtonIsActive();
            if (held != s.lastJumpHeld)
                s.recording.entries.push_back(
                    {s.attemptFrame, held ? Replay::ActionEnum::JumpDown : Replay::ActionEnum::JumpUp});
            s.lastJumpHeld = held;
        }
}

void GameSession::WriteRecording() {
    State& s = *_state;
    if (!_options.recordFile || s.recordingDone) return;
    s.recordingDone = true;
    const auto result = platform::AtomicFile::WriteText(*_options.recordFile, s.recording.ToText());
    if (result.ok)
        platform::Log::Info("[GameSession] recorded the attempt into " + *_options.recordFile);
    else
        platform::Log::Error("[GameSession] cannot write the recording " + *_options.recordFile + ": " +
                             result.error);
}

int GameSession::Run() {
    State& s = *_state;
    platform::Application& app = *s.app;
    const bool fixed = _options.replayFile || _options.screenshotFile || _options.headlessSeconds;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const int headlessFrames =
        _options.headlessSeconds ? static_cast<int>(std::lround(*_options.headlessSeconds / kReplayFrameTime))
                                 : 0;
    while (!app.HasQuit()) {
        if (s.window) s.window->PumpEvents();
        if (app.HasQuit()) break;
        BeforeFrame();
        if (_options.screenshotFile && s.totalFrames == _options.screenshotFrame && !s.screenshotRequested) {
            s.screenshotRequested = true;
            platform::Screenshot::CaptureScreenshot(
                *_options.screenshotFile, [&s](bool ok, const std::string&) { s.screenshotResult = ok; });
        }
        const auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        if (fixed) dt = kReplayFrameTime;
        app.RunFrame(dt);
        AfterFrame();
        if (s.screenshotResult) break;
        if (headlessFrames > 0 && s.totalFrames >= headlessFrames) break;
        const int target = platform::Time::TargetFrameRate();
        if (s.window && !fixed && !_options.vsync && target > 0)
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(1.0 / target)));
    }
    WriteRecording();
    if (_options.screenshotFile && !s.screenshotResult.value_or(false)) return 1;
    return 0;
}

}  // namespace game
