// Frame time of running levels drawn at 1280x720 by the OpenGL back end (Mesa's software
// renderer under Xvfb when no display is set), and the CPU time of the same frames headless.
//
// Each window run plays one level of the first world by its shipped replay at one graphics
// quality and reports the median and 99th percentile frame time, the draw calls of a frame, and
// the allocations of a steady frame split by who made them: "allocations_per_frame" counts ours
// (the game and the platform), "driver_allocations_per_frame" those made inside the OpenGL
// driver (Mesa and its LLVM compiler). The stacks of our allocations, if any, go to stderr.

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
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
#include "platform/render/gl/GlRenderBackend.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"
#include "scenes/GameScenes.h"
#include "support/AllocationCounter.h"
#include "unit/render/GlTestDisplay.h"

namespace {

// Who made the allocations of the frames being timed: a frame inside the OpenGL driver's
// libraries on the stack makes it the driver's. A few of our stacks are kept for the report.
struct AllocationSplit {
    std::atomic<bool> watching{false};
    std::atomic<std::size_t> ours{0}, driver{0};
    static constexpr int kDepth = 40, kKept = 4;
    std::array<std::array<void*, kDepth>, kKept> kept{};
    std::array<int, kKept> keptDepth{};
    std::atomic<int> keptCount{0};
};
AllocationSplit g_split;
thread_local bool t_inObserver = false;

bool IsDriverLibrary(const char* path) {
    if (!path) return false;
    for (const char* part : {"libgallium", "libLLVM", "_dri.so", "libGLX_mesa", "libglapi", "libEGL_mesa"})
        if (std::strstr(path, part)) return true;
    return false;
}

void ObserveAllocation() {
    if (!g_split.watching.load(std::memory_order_relaxed) || t_inObserver) return;
    t_inObserver = true;
    std::array<void*, AllocationSplit::kDepth> frames{};
    const int depth = backtrace(frames.data(), AllocationSplit::kDepth);
    bool inDriver = false;
    for (int i = 1; i < depth && !inDriver; ++i) {
        Dl_info info{};
        if (dladdr(frames[static_cast<std::size_t>(i)], &info)) inDriver = IsDriverLibrary(info.dli_fname);
    }
    if (inDriver) {
        g_split.driver.fetch_add(1, std::memory_order_relaxed);
    } else {
        g_split.ours.fetch_add(1, std::memory_order_relaxed);
        const int slot = g_split.keptCount.fetch_add(1, std::memory_order_relaxed);
        if (slot < AllocationSplit::kKept) {
            g_split.kept[static_cast<std::size_t>(slot)] = frames;
            g_split.keptDepth[static_cast<std::size_t>(slot)] = depth;
        }
    }
    t_inObserver = false;
}

struct FrameStats {
    std::vector<double> ms;
    std::size_t ours = 0, driver = 0, frames = 0, steadyFrames = 0;
    long drawCalls = 0;
    FrameStats() { ms.reserve(1 << 16); }
};

void Report(benchmark::State& state, FrameStats& stats) {
    if (stats.ms.empty()) return;
    std::sort(stats.ms.begin(), stats.ms.end());
    state.counters["median_ms"] = stats.ms[stats.ms.size() / 2];
    state.counters["p99_ms"] = stats.ms[std::min(stats.ms.size() - 1, stats.ms.size() * 99 / 100)];
    const double steady = static_cast<double>(std::max<std::size_t>(stats.steadyFrames, 1));
    state.counters["allocations_per_frame"] = static_cast<double>(stats.ours) / steady;
    state.counters["driver_allocations_per_frame"] = static_cast<double>(stats.driver) / steady;
    if (stats.drawCalls > 0)
        state.counters["draw_calls"] =
            static_cast<double>(stats.drawCalls) / static_cast<double>(stats.frames);
    const int kept = std::min(g_split.keptCount.load(), AllocationSplit::kKept);
    for (int i = 0; i < kept; ++i) {
        std::fputs("-- an allocation of ours in a steady frame:\n", stderr);
        backtrace_symbols_fd(g_split.kept[static_cast<std::size_t>(i)].data(),
                             g_split.keptDepth[static_cast<std::size_t>(i)], STDERR_FILENO);
    }
}

std::string LevelName(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "W0L%02d", level);
    return name;
}

// A level of the first world played by its shipped replay, as the simulation tool plays it, with
// the level dressed as in the window, in a window of 1280x720 or headless. Frames are timed one
// by one; allocations are counted over the steady frames (not the start, not the finish).
bool PlayLevel(
    benchmark::State& state, int levelNumber, bool withWindow, FrameStats& stats,
    game::LocalSettings::GraphicsQualityEnum quality = game::LocalSettings::GraphicsQualityEnum::Poor,
    bool withHud = true) {
    const std::string name = LevelName(levelNumber);
    std::optional<std::string> levelPath = platform::Resources::ResolvePath("levels/" + name);
    if (!levelPath) {
        state.SkipWithError(("no level " + name).c_str());
        return false;
    }
    std::string replayPath = *levelPath;
    const std::string levelFile = "levels/" + name + ".json";
    replayPath.replace(replayPath.rfind(levelFile), levelFile.size(), "replays/" + name + ".replay");
    auto level = game::LevelFileReader::ReadFile(*levelPath);
    auto replay = game::Replay::ReadFile(replayPath);
    if (!level.level || !replay.replay) {
        state.SkipWithError((name + " or its replay cannot be read").c_str());
        return false;
    }
    auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-bench-render-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // Loads what the stack walk needs before the first allocation it sees.
    std::array<void*, 4> warm{};
    backtrace(warm.data(), 4);
    testsupport::SetAllocationObserver(ObserveAllocation);
    g_split.keptCount = 0;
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
        platform::Window* window = platform::Window::Current();
        bool running = windowOpened;
        while (running) {
            g_split.ours = 0;
            g_split.driver = 0;
            g_split.watching = true;
            const auto start = std::chrono::steady_clock::now();
            running = attempt.StepFrame();
            stats.ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            g_split.watching = false;
            if (running) {
                stats.ours += g_split.ours;
                stats.driver += g_split.driver;
                ++stats.steadyFrames;
            }
            if (window) stats.drawCalls += window->Backend().LastDrawCalls();
            ++stats.frames;
        }
    }
    testsupport::SetAllocationObserver(nullptr);
    std::filesystem::remove_all(folder);
    if (!windowOpened) state.SkipWithError("no window");
    return windowOpened;
}

void BM_HeadlessFrame(benchmark::State& state) {
    FrameStats stats;
    if (!PlayLevel(state, 1, false, stats)) return;
    Report(state, stats);
}
BENCHMARK(BM_HeadlessFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same frames with the HUD (1) and without it (0): its layout, clock text and draw list.
void BM_HeadlessFrameHUD(benchmark::State& state) {
    FrameStats stats;
    if (!PlayLevel(state, 1, false, stats, game::LocalSettings::GraphicsQualityEnum::Poor,
                   state.range(0) != 0))
        return;
    Report(state, stats);
}
BENCHMARK(BM_HeadlessFrameHUD)->ArgName("hud")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// The arguments: the graphics quality (0 Poor, the lowest; 1 Good) and the level of the first
// world (1 for W0L01). The worst level of a quality is the row with the highest p99_ms.
void BM_WindowFrame1280x720(benchmark::State& state) {
    if (!testsupport::GlTestDisplay::Get().Available()) {
        state.SkipWithError("no display");
        return;
    }
    FrameStats stats;
    const auto quality = static_cast<game::LocalSettings::GraphicsQualityEnum>(state.range(0));
    if (!PlayLevel(state, static_cast<int>(state.range(1)), true, stats, quality)) return;
    Report(state, stats);
}
BENCHMARK(BM_WindowFrame1280x720)
    ->ArgNames({"quality", "level"})
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(1, 13, 1)})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
