#include <benchmark/benchmark.h>

#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "support/BusyScene.h"

using namespace platform;

// Cost of one whole frame (one fixed step) of a scene of N busy components, per component.
static void BM_FrameLoop(benchmark::State& state) {
    const int components = static_cast<int>(state.range(0));
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    testsupport::BuildBusyScene(components);
    runner.Step(60);
    for (auto _ : state) runner.Step();
    state.counters["seconds_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * components,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
