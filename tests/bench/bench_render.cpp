// Frame time of a running level drawn at 1280x720 by the OpenGL back end (Mesa's software
// renderer under Xvfb when no display is set), and the CPU time of the same frame headless.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/flow/GameScenesManager.h"
#include "game/flow/MainGameSetup.h"
#include "game/level/LevelLook.h"
#include "platform/core/Application.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

namespace {

struct Level {
    std::unique_ptr<platform::Application> app;
    platform::Window* window = nullptr;
    std::filesystem::path folder;

    bool Open(bool withWindow, int width, int height) {
        folder = std::filesystem::temp_directory_path() / ("quillibar-bench-render-" + std::to_string(getpid()));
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
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocations += counter.Count();
    }
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WindowFrame1280x720)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    Level level;
    level.Open(false, 1280, 720);
    std::vector<double> ms;
    ms.reserve(4096);
    std::size_t allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        level.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        allocations += counter.Count();
    }
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
