/*
 * Holds the application-wide state of the best runs and ties it to scene loading. Install
 * subscribes a handler that, as a level begins to load, drops an outdated watched run, restores
 * the clocks and seed of a starting one, and then takes a snapshot of the clocks for the recorder.
 * Watch fills the state and starts the transition, and the handler completes the start when the
 * scene loads. Runs kept in this session are looked up in memory before the files are read.
 */
#include "game/bestrun/BestRuns.h"

#include <map>
#include <utility>

#include "game/data/GameDataManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/flow/WatchSetup.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace game {

namespace {

constexpr const char* kTag = "[BestRuns] ";

struct BestRunsState {
    bool installed = false;
    Replay::StartClock clock;
    // True from the start, so ClockAtLevelLoad gives none until a load has been seen.
    bool clockFresh = true;
    std::optional<KeptRun> watched;
    std::string watchedScene;
    bool watchStarting = false;  // the watched level's load has not begun yet
    platform::EventSubscription sceneWillLoad;
    // The runs kept since the application started, by level scene name: newer than their files
    // until the writer has written them.
    std::map<std::string, KeptRun, std::less<>> kept;
};

BestRunsState& State() { return platform::Application::Current().Statics<BestRunsState>(); }

void OnSceneWillLoad(const std::string& name, platform::LoadSceneModeEnum mode) {
    // An additive load does not start a level, so it leaves the watch and the clock snapshot
    // alone.
    if (mode != platform::LoadSceneModeEnum::Single) return;
    BestRunsState& state = State();
    platform::TimeState& time = platform::Application::Current().GetTime();
    // While the watch is starting, loads of other scenes on the way leave the run in place. Once
    // its level has begun to load, a load of any other scene drops it, and so does any load after
    // the watch has ended.
    if (state.watched &&
        (!WatchSetup::IsWatching() || (!state.watchStarting && name != state.watchedScene))) {
        state.watched.reset();
        state.watchedScene.clear();
    }
    if (state.watched && state.watchStarting && name == state.watchedScene) {
        state.watchStarting = false;
        // The run's own seed and scaled clocks: what its physics steps and timers started from.
        // The real clocks go on (nothing of play reads them), so the interface's timers keep theirs.
        const Replay& replay = state.watched->replay;
        platform::Random::InitState(replay.hasSeed ? replay.seed : 0u);
        // The recorder leaves the start clock out after a fresh start, so a replay without one
        // gets the default clock.
        const Replay::StartClock clock = replay.startClock.value_or(Replay::StartClock{});
        time.time = clock.time;
        time.fixedTime = clock.fixedTime;
        time.timeScale = clock.timeScale;
    }
    // Taken after the watched run's clocks were put back, so the snapshot holds the values the
    // level really starts from.
    state.clock =
        Replay::StartClock{time.time,       time.fixedTime, time.unscaledTime, time.realtimeSinceStartup,
                           time.frameCount, time.timeScale};
    // Exact comparison is meant here: any time that has passed makes the start one that a replay
    // must state. `realtimeSinceStartup` is stored but takes no part in the test.
    state.clockFresh = time.time == 0.0 && time.fixedTime == 0.0 && time.unscaledTime == 0.0 &&
                       time.frameCount == 0 && time.timeScale == 1.0f;
}

}  // namespace

void BestRuns::Install(platform::Application& app) {
    BestRunsState& state = app.Statics<BestRunsState>();
    // A second subscription would run the load handler twice for each load.
    if (state.installed) return;
    state.installed = true;
    state.sceneWillLoad = app.SceneWillLoadEvent().Subscribe(&OnSceneWillLoad);
}

std::optional<Replay::StartClock> BestRuns::ClockAtLevelLoad() {
    const BestRunsState& state = State();
    if (state.clockFresh) return std::nullopt;
    return state.clock;
}

std::string BestRuns::LevelScene(int worldNum, int levelNum) {
    GameDataManager* data = GameDataManager::Instance();
    // The world is checked before its static data is asked for the number of levels, so the order
    // of these tests matters.
    if (!data || worldNum < 0 || worldNum >= data->NumberOfWorlds() || levelNum < 0 ||
        levelNum >= data->WorldStaticData(worldNum).NumberOfLevels())
        return {};
    return data->LevelStaticData(worldNum, levelNum).SceneName();
}

namespace {

bool RunOfCurrentLevel(const std::string& scene, const KeptRun& run) {
    const std::optional<uint64_t> hash = BestRunFiles::CurrentLevelHash(scene);
    // When the level file gives no hash, the run counts as one of another version and is refused.
    if (hash && *hash == run.track.levelHash) return true;
    platform::Log::Info(kTag + std::string("the best run of ") + scene +
                        " was run on another version of the level; it is not shown");
    return false;
}

}  // namespace

void BestRuns::NoteKept(const KeptRun& run) {
    // Without a `kept` line there is no level name to file the run under.
    if (!run.replay.kept) return;
    State().kept.insert_or_assign(run.replay.kept->level, run);
}

bool BestRuns::HasWatchableRun(int worldNum, int levelNum) {
    const std::string scene = LevelScene(worldNum, levelNum);
    if (scene.empty()) return false;
    const BestRunsState& state = State();
    // A run in memory needs only the hash check. Otherwise the files are read in full and the
    // result thrown away, so this call can be costly.
    if (auto found = state.kept.find(scene); found != state.kept.end())
        return RunOfCurrentLevel(scene, found->second);
    return WatchableRun(worldNum, levelNum).has_value();
}

std::optional<KeptRun> BestRuns::WatchableRun(int worldNum, int levelNum) {
    const std::string scene = LevelScene(worldNum, levelNum);
    if (scene.empty()) return std::nullopt;
    const BestRunsState& state = State();
    if (auto found = state.kept.find(scene); found != state.kept.end()) {
        // A run in memory that no longer fits the level ends the search; the files are not tried
        // after it.
        if (!RunOfCurrentLevel(scene, found->second)) return std::nullopt;
        return found->second;
    }
    BestRunFiles::LoadResult loaded = BestRunFiles::Load(scene);
    if (!loaded.run) {
        // An empty error means that the level has no run yet, which is not worth a warning.
        if (!loaded.error.empty()) platform::Log::Warning(kTag + loaded.error + "; no best run to watch");
        return std::nullopt;
    }
    if (!RunOfCurrentLevel(scene, *loaded.run)) return std::nullopt;
    return std::move(loaded.run);
}

bool BestRuns::Watch(int worldNum, int levelNum, float transitionSeconds, std::function<void()> returnTo) {
    // Checked before any state is touched, so a refused call leaves a running watch or transition
    // as it was.
    if (WatchSetup::IsWatching() || GameScenesManager::IsInTransition()) return false;
    std::optional<KeptRun> run = WatchableRun(worldNum, levelNum);
    if (!run) return false;
    BestRunsState& state = State();
    state.watchedScene = LevelScene(worldNum, levelNum);
    state.watched = std::move(run);
    state.watchStarting = true;
    platform::Log::Info(kTag + std::string("watching the best run of ") + state.watchedScene);
    // The watch must be on before the transition starts, because the load handler drops a watched
    // run when no watch is on. The state above is filled first for the same reason: the handler
    // reads it.
    WatchSetup::Begin(std::move(returnTo));
    MainGameSetup::Setup(worldNum, levelNum);
    GameScenesManager::TransitionToScene(state.watchedScene, transitionSeconds);
    return true;
}

const KeptRun* BestRuns::WatchedRun() {
    const BestRunsState& state = State();
    // The pointer leads into the shared state, so it holds only until a load drops the run or a
    // new watch replaces it.
    return state.watched && WatchSetup::IsWatching() ? &*state.watched : nullptr;
}

}  // namespace game
