// Frame time of the interface gallery (every element of the toolkit, a panel moving, a group
// fading and a running clock) at 1280x720: the CPU time of a frame headless, and the whole
// frame drawn by the OpenGL back end (Mesa's software renderer under Xvfb when no display is
// set). Allocations are counted over the timed frames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/Window.h"
#include "scenes/GameScenes.h"
#include "scenes/UIGalleryScene.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmUpFrames = 60;  // glyphs rasterised, textures uploaded, buffers grown
constexpr int kTimedFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60.0;

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void RunGallery(benchmark::State& state, bool withWindow) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(kTimedFrames) * 8);
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Application app(
            platform::ApplicationConfig{.screenWidth = kWidth, .screenHeight = kHeight, .echoLog = false});
        game::InstallGameModules(app);
        platform::Window* window = nullptr;
        if (withWindow) {
            platform::Window::Config config;
            config.width = kWidth;
            config.height = kHeight;
            config.fullScreen = 0;
            config.vsync = false;
            config.forwardInput = false;
            window = platform::Window::Open(app, config);
            if (!window) {
                state.SkipWithError("no window");
                return;
            }
        }
        game::RegisterUIGalleryScene(app);
        app.LoadScene(game::kUIGallerySceneName, platform::LoadSceneModeEnum::Single);
        auto frame = [&] {
            if (window) window->PumpEvents();
            app.RunFrame(kFrameSeconds);
        };
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            testsupport::AllocationCounter counter;
            const auto start = std::chrono::steady_clock::now();
            frame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            allocations += counter.Count();
            ++frames;
        }
    }
    ReportPercentiles(state, ms);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

void BM_GalleryFrameHeadless(benchmark::State& state) { RunGallery(state, false); }
BENCHMARK(BM_GalleryFrameHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GalleryFrame1280x720(benchmark::State& state) {
    if (!testsupport::GlTestDisplay::Get().Available()) {
        state.SkipWithError("no display");
        return;
    }
    RunGallery(state, true);
}
BENCHMARK(BM_GalleryFrame1280x720)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
