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

#include "game/data/LocalSettings.h"
#include "game/flow/CoreManagers.h"
#include "game/flow/GameScenesManager.h"
#include "game/flow/HUDManager.h"
#include "game/flow/HUDTopBar.h"
#include "game/flow/MainGameSetup.h"
#include "game/level/LevelFileReader.h"
#include "game/level/LevelLook.h"
#include "game/level/Replay.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Window.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

namespace {

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// The first level played by its shipped replay, as the simulation tool plays it, with the level
// dressed as in the window, in a window of 1280x720 or headless. Frames are timed one by one;
// allocations are counted over the steady frames (not the start, not the finish).
bool PlayFirstLevel(
    benchmark::State& state, bool withWindow, std::vector<double>& ms, std::size_t& allocations,
    std::size_t& frames,
    game::LocalSettings::GraphicsQualityEnum quality = game::LocalSettings::GraphicsQualityEnum::Poor,
    bool withHud = true) {
    std::optional<std::string> levelPath = platform::Resources::ResolvePath("levels/W0L01");
    if (!levelPath) {
        state.SkipWithError("no level W0L01");
        return false;
    }
    std::string replayPath = *levelPath;
    replayPath.replace(replayPath.rfind("levels/W0L01.json"), std::string("levels/W0L01.json").size(),
                       "replays/W0L01.replay");
    auto level = game::LevelFileReader::ReadFile(*levelPath);
    auto replay = game::Replay::ReadFile(replayPath);
    if (!level.level || !replay.replay) {
        state.SkipWithError("W0L01 or its replay cannot be read");
        return false;
    }
    auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-bench-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    bool windowOpened = true;
    for (auto _ : state) {
        state.PauseTiming();
        game::AttemptRunner::Options options;
        options.dataDir = folder.string();
        options.screenWidth = 1280;
        options.screenHeight = 720;
        options.beforeLoad = [&](platform::Application& app) {
            if (withWindow) {
                platform::Window::Config config;
                config.width = 1280;
                config.height = 720;
                config.fullScreen = 0;
                config.vsync = false;
                config.forwardInput = false;
                windowOpened = platform::Window::Open(app, config) != nullptr;
            }
            game::LevelLook::Install(app);
            game::LevelLook::SetGraphicsQuality(quality);
        };
        game::AttemptRunner attempt(options, *level.level);
        attempt.Begin();
        // Without the HUD's canvas (the clock, the pause button, the boost bars): the difference is
        // what the HUD costs a frame.
        if (!withHud)
            if (game::CoreManagers* core = game::CoreManagers::Instance())
                core->GetHUDManager()->TopBar()->GetTransform().Parent()->Parent()->GetGameObject().SetActive(
                    false);
        attempt.Play(*replay.replay);
        for (int i = 0; i < 30; ++i) attempt.StepFrame();  // past the start, caches warm
        state.ResumeTiming();
        bool running = windowOpened;
        while (running) {
            testsupport::AllocationCounter counter;
            const auto start = std::chrono::steady_clock::now();
            running = attempt.StepFrame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            if (running) allocations += counter.Count();
            ++frames;
        }
    }
    std::filesystem::remove_all(folder);
    if (!windowOpened) state.SkipWithError("no window");
    return windowOpened;
}

void BM_HeadlessFrame(benchmark::State& state) {
    std::vector<double> ms;
    ms.reserve(1 << 16);
    std::size_t allocations = 0, frames = 0;
    if (!PlayFirstLevel(state, false, ms, allocations, frames)) return;
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same frames with the HUD (1) and without it (0): its layout, clock text and draw list.
void BM_HeadlessFrameHUD(benchmark::State& state) {
    std::vector<double> ms;
    ms.reserve(1 << 16);
    std::size_t allocations = 0, frames = 0;
    if (!PlayFirstLevel(state, false, ms, allocations, frames, game::LocalSettings::GraphicsQualityEnum::Poor,
                        state.range(0) != 0))
        return;
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_HeadlessFrameHUD)->ArgName("hud")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// The argument is the graphics quality: 0 Poor (the lowest), 1 Good.
void BM_WindowFrame1280x720(benchmark::State& state) {
    if (!testsupport::GlTestDisplay::Get().Available()) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<double> ms;
    ms.reserve(1 << 16);
    std::size_t allocations = 0, frames = 0;
    const auto quality = static_cast<game::LocalSettings::GraphicsQualityEnum>(state.range(0));
    if (!PlayFirstLevel(state, true, ms, allocations, frames, quality)) return;
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WindowFrame1280x720)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
