// Frame time of a running level drawn at 1280x720 by the OpenGL back end (Mesa's software
// renderer under Xvfb when no display is set), and the CPU time of the same frame headless.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "platform/core/Application.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

namespace {

struct Level {
    std::unique_ptr<platform::Application> app;
    platform::Window* window = nullptr;
    std::filesystem::path folder;

    bool Open(bool withWindow, int width, int height) {
        folder =
            std::filesystem::temp_directory_path() / ("quillibar-bench-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        app = std::make_unique<platform::Application>(
            platform::ApplicationConfig{.screenWidth = width, .screenHeight = height, .echoLog = false});
        platform::DataPaths::SetPersistentDataPath(folder.string());
        platform::DataPaths::SetSettingsPath(folder.string());
        game::InstallGameModules(*app);
        if (withWindow) {
            platform::Window::Config config;
            config.width = width;
            config.height = height;
            config.fullScreen = 0;
            config.vsync = false;
            config.forwardInput = false;
            window = platform::Window::Open(*app, config);
            if (!window) return false;
        }
        game::LevelLook::Install(*app);
        game::RegisterGameScenes(*app);
        game::MainGameSetup::Setup(0, 0);
        game::GameScenesManager::LoadScene("W0L01");
        for (int i = 0; i < 30; ++i) Frame();  // past the start, caches warm
        return true;
    }
    void Frame() {
        if (window) window->PumpEvents();
        app->RunFrame(0.02);
    }
    ~Level() {
        app.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void BM_WindowFrame1280x720(benchmark::State& state) {
    if (!testsupport::GlTestDisplay::Get().Available()) {
        state.SkipWithError("no display");
        return;
    }
    Level level;
    if (!level.Open(true, 1280, 720)) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<double> ms;
    ms.reserve(4096);
    std::size_t allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        level.Frame();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocations += counter.Count();
    }
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowFrame1280x720)->Iterations(300)->Unit(benchmark::kMillisecond);

// The first level played headless by its shipped replay, as the simulation tool plays it, with
// the level dressed as in the window: the CPU cost of the game's own frame.
void BM_HeadlessFrame(benchmark::State& state) {
    std::optional<std::string> levelPath = platform::Resources::ResolvePath("levels/W0L01");
    if (!levelPath) {
        state.SkipWithError("no level W0L01");
        return;
    }
    std::string replayPath = *levelPath;
    replayPath.replace(replayPath.rfind("levels/W0L01.json"), std::string("levels/W0L01.json").size(),
                       "replays/W0L01.replay");
    auto level = game::LevelFileReader::ReadFile(*levelPath);
    auto replay = game::Replay::ReadFile(replayPath);
    if (!level.level || !replay.replay) {
        state.SkipWithError("W0L01 or its replay cannot be read");
        return;
    }
    auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-bench-headless-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<double> ms;
    ms.reserve(1 << 16);
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::AttemptRunner::Options options;
        options.dataDir = folder.string();
        options.beforeLoad = [](platform::Application& app) { game::LevelLook::Install(app); };
        game::AttemptRunner attempt(options, *level.level);
        attempt.Begin();
        attempt.Play(*replay.replay);
        for (int i = 0; i < 30; ++i) attempt.StepFrame();  // past the start
        state.ResumeTiming();
        bool running = true;
        while (running) {
            testsupport::AllocationCounter counter;
            const auto start = std::chrono::steady_clock::now();
            running = attempt.StepFrame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (running) allocations += counter.Count();  // the finish itself is no steady frame
            ++frames;
        }
    }
    std::filesystem::remove_all(folder);
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
