/*
 * Sets up a fresh application, loads one level into it and steps it frame by frame until the
 * observer says that the attempt has ended. Starting the attempt settles which level to play,
 * seeds the random numbers, sets the clocks, loads the scene and only then makes the frame runner
 * and the observer's subscriptions. Input arrives as scripted touches, either queued from a replay
 * by frame number or pressed directly between frames. Both ways share the same fingers and the
 * same alternation for switches, and both need a successful start first.
 */
#include "scenes/AttemptRunner.h"

#include <algorithm>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/LocalSettings.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/MainGameSetup.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/GameScenes.h"

namespace game {

namespace {
constexpr int kJumpFinger = 0;
// A finger that lifts cannot come down again in the same frame, so switches on consecutive frames
// take turns with two fingers, and each comes down on its own frame.
constexpr int kSwitchFingers[2] = {1, 2};
// Seconds per frame until a replay's frame times set another length.
constexpr double kFrameTime = 0.02;
}  // namespace

struct AttemptRunner::State {
    Options options;
    int worldNum = 0, levelNum = 0;
    std::optional<LevelDescription> level;
    std::unique_ptr<platform::Application> app;
    std::unique_ptr<platform::HeadlessRunner> runner;
    AttemptObserver observer;
    int nextSwitchFinger = 0;  // index into kSwitchFingers

    // Hands out fingers 1, 2, 1, 2 and so on. Replayed switches and direct taps share the index,
    // so they also alternate with each other.
    int TakeSwitchFinger() {
        const int finger = kSwitchFingers[nextSwitchFinger];
        nextSwitchFinger = 1 - nextSwitchFinger;
        return finger;
    }

    platform::ScriptedInput& Fingers() { return platform::InputModule::Current()->Scripted(); }

    // Worked out when a finger goes down, not when the touch is queued, so it follows the screen
    // size, the flip setting and the top border of that moment.
    platform::Vector2 FingerPosition(bool jump) const {
        const GameControlsManager* controls = GameControlsManager::Instance();
        return GameControlsManager::FingerPosition(
            jump, static_cast<float>(platform::Screen::Width()),
            static_cast<float>(platform::Screen::Height()), LocalSettings::FlipControls(),
            controls ? controls->TopBorder() : GameControlsManager::kDefaultTopBorder);
    }
};

AttemptRunner::AttemptRunner(const Options& options, int worldNum, int levelNum)
    : _state(std::make_unique<State>()) {
    _state->options = options;
    _state->worldNum = worldNum;
    _state->levelNum = levelNum;
}

AttemptRunner::AttemptRunner(const Options& options, LevelDescription level)
    : _state(std::make_unique<State>()) {
    _state->options = options;
    _state->level = std::move(level);
}

AttemptRunner::~AttemptRunner() {
    // Unsubscribe before the application destroys the objects the subscriptions point into.
    _state->observer.Stop();
    // The runner was built on the application, so it goes first.
    _state->runner.reset();
    _state->app.reset();
}

bool AttemptRunner::Begin() {
    State& s = *_state;
    s.app = std::make_unique<platform::Application>(
        platform::ApplicationConfig{.seed = s.options.seed,
                                    .screenWidth = s.options.screenWidth,
                                    .screenHeight = s.options.screenHeight,
                                    .echoLog = s.options.echoLog});
    if (!platform::Resources::AssetsFound()) {
        _error = platform::Resources::MissingAssetsMessage();
        return false;
    }
    // Both paths are set before the modules are installed, so that what the later steps load or
    // save belongs to this attempt's folder.
    platform::DataPaths::SetPersistentDataPath(s.options.dataDir);
    platform::DataPaths::SetSettingsPath(s.options.dataDir);
    InstallGameModules(*s.app);
    if (s.options.beforeScenes) s.options.beforeScenes(*s.app);
    RegisterGameScenes(*s.app);

    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        _error = "the game data manager could not start";
        return false;
    }
    // A given description replaces the whole catalogue with one world of one level, which is why
    // both numbers become 0. Its scene is registered too, so the checks below treat it like a
    // catalogue level.
    if (s.level) {
        LevelStaticData::Definition definition;
        definition.name = s.level->scene;
        definition.sceneName = s.level->scene;
        definition.levelID = "1";
        definition.timeForGoldMedal = 0.0f;
        definition.timeForSilverMedal = 0.0f;
        definition.leaderboardID = s.level->scene;
        data->ReplaceGameStaticData(GameStaticData(
            GameStaticData::kDefaultVersion, {WorldStaticData("World", {LevelStaticData(definition)})}));
        RegisterLevelScene(*s.app, *s.level);
        s.worldNum = 0;
        s.levelNum = 0;
    } else if (!s.options.levelScene.empty()) {
        bool found = false;
        // Both loops test the flag, so the search stops at the first match and a scene listed
        // twice resolves to its earlier place.
        for (int w = 0; w < data->NumberOfWorlds() && !found; ++w)
            for (int l = 0; l < data->WorldStaticData(w).NumberOfLevels() && !found; ++l)
                if (data->LevelStaticData(w, l).SceneName() == s.options.levelScene) {
                    s.worldNum = w;
                    s.levelNum = l;
                    found = true;
                }
        if (!found) {
            _error = "no level " + s.options.levelScene + " in the catalogue";
            return false;
        }
    }
    // The world number is tested first, because the last condition uses it to look up the world's
    // levels.
    if (s.worldNum < 0 || s.worldNum >= data->NumberOfWorlds() || s.levelNum < 0 ||
        s.levelNum >= data->WorldStaticData(s.worldNum).NumberOfLevels()) {
        _error = "no level " + std::to_string(s.levelNum) + " in world " + std::to_string(s.worldNum);
        return false;
    }
    const std::string sceneName = data->LevelStaticData(s.worldNum, s.levelNum).SceneName();
    // The catalogue may name a scene that was never registered with the application; this stops
    // before the load is tried.
    if (!s.app->HasScene(sceneName)) {
        _error = "no level file for scene " + sceneName;
        return false;
    }
    MainGameSetup::Setup(s.worldNum, s.levelNum);
    if (s.options.beforeLoad) s.options.beforeLoad(*s.app);
    // The attempt's random numbers start as the level's scene is built, as in the game, where every
    // attempt is seeded afresh at that moment.
    platform::Random::InitState(s.options.seed);
    // Written after the hook and just before the load, so code that reads the time while the scene
    // is built sees the replay's clocks.
    if (const std::optional<Replay::StartClock>& clock = s.options.startClock) {
        platform::TimeState& time = s.app->GetTime();
        time.time = clock->time;
        time.fixedTime = clock->fixedTime;
        time.unscaledTime = clock->unscaledTime;
        time.realtimeSinceStartup = clock->realtimeSinceStartup;
        time.frameCount = clock->frameCount;
        time.timeScale = clock->timeScale;
    }
    GameScenesManager::LoadScene(sceneName);
    // Whether the load worked is judged by its effect: a level that was built leaves a gameplay
    // manager behind.
    if (!GameplayManager::Instance()) {
        _error = "level " + sceneName + " could not be built";
        return false;
    }

    // Made after the load, so that its frames count from the start of the attempt. The observer
    // follows the load as well, because it subscribes to the player and manager of the new scene.
    s.runner = std::make_unique<platform::HeadlessRunner>(*s.app, kFrameTime);
    s.observer.Watch();
    return true;
}

void AttemptRunner::Play(const Replay& replay) {
    State& s = *_state;
    // The seconds are copied into the callback, so the replay need not outlive this call. The
    // state is held by reference, which works because it owns the runner that keeps the callbacks.
    for (const Replay::FrameTime& time : replay.frameTimes)
        s.runner->At(time.frame, [&s, seconds = time.seconds] { s.runner->SetFrameTime(seconds); });
    for (const Replay::Entry& entry : replay.entries) {
        switch (entry.action) {
            case Replay::ActionEnum::JumpDown:
                s.runner->At(entry.frame,
                             [&s] { s.Fingers().TouchDown(kJumpFinger, s.FingerPosition(true)); });
                break;
            case Replay::ActionEnum::JumpUp:
                s.runner->At(entry.frame, [&s] { s.Fingers().TouchUp(kJumpFinger); });
                break;
            case Replay::ActionEnum::Switch: {
                // The finger is chosen while queueing, so its press and lift match. For switches
                // on frames 10 and 11, finger 1 goes down on 10 and lifts on 11, the frame in
                // which finger 2 comes down.
                const int finger = s.TakeSwitchFinger();
                s.runner->At(entry.frame,
                             [&s, finger] { s.Fingers().TouchDown(finger, s.FingerPosition(false)); });
                s.runner->At(entry.frame + 1, [&s, finger] { s.Fingers().TouchUp(finger); });
                break;
            }
        }
    }
}

void AttemptRunner::PressJump() { _state->Fingers().TouchDown(kJumpFinger, _state->FingerPosition(true)); }
void AttemptRunner::ReleaseJump() { _state->Fingers().TouchUp(kJumpFinger); }
// The finger goes down at once, but its lift is queued: a tap made at frame 7 lifts at frame 8, so
// the frames must be stepped on for it to end.
void AttemptRunner::TapSwitch() {
    State& s = *_state;
    const int finger = s.TakeSwitchFinger();
    s.Fingers().TouchDown(finger, s.FingerPosition(false));
    s.runner->At(s.runner->Frame() + 1, [&s, finger] { s.Fingers().TouchUp(finger); });
}

// The order matters: the runner's position is noted before the step can cause a death, and the
// time limit is tested after it, so a finish in the same frame beats the time-out. Without a
// successful start there is no runner and nothing is stepped.
bool AttemptRunner::StepFrame() {
    State& s = *_state;
    if (s.observer.Ended() || !s.runner) return false;
    s.observer.BeginFrame(s.runner->Frame());
    s.runner->Step();
    return !s.observer.CheckTimeout(s.options.maxSeconds);
}

AttemptResult AttemptRunner::Run() {
    while (StepFrame()) {
    }
    return Result();
}

AttemptResult AttemptRunner::Result() const { return _state->observer.Result(); }

// Reads 0 until a successful start has made the runner.
int AttemptRunner::Frame() const { return _state->runner ? _state->runner->Frame() : 0; }

// Needs the application, which exists only once the start has been tried.
platform::Application& AttemptRunner::App() { return *_state->app; }

}  // namespace game
