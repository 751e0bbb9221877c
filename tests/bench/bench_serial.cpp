// Writing and reading a full progress tree: 4 worlds of 25 levels, every current and presented
// record filled (half of the presented ones shared with the current array, as after the level
// selection has shown them).
#include <benchmark/benchmark.h>

#include <memory>

#include "game/data/ProgressSerializer.h"

namespace {

// Builds one synthetic progress tree and measures turning it into bytes and back. FullTree feeds
// both benchmarks: the writing one serializes the same tree on each pass, while the reading one
// serializes it once and then parses those bytes again and again. Both prepare their input before
// the timed loop and report the byte count beside the time.
game::GameDynamicData FullTree() {
    game::GameDynamicData data;
    auto& player = data.CurrentPlayerData();
    for (int worldNum = 0; worldNum < 4; ++worldNum) {
        auto& world = player.WorldData(worldNum);
        world.MarkUnlockWasShown();
        for (int levelNum = 0; levelNum < 25; ++levelNum) {
            const bool finished = levelNum % 3 != 0;
            // Every third level, starting at 0, is unfinished. Level 12 gets 0.1 * (12 % 10) = 0.2
            // as its second argument and 0 as its last; level 13 gets 1.0 and 30 + 13 = 43.
            auto level = std::make_shared<const game::LevelDynamicData>(finished, finished ? 1.0f : 0.1f * (levelNum % 10), levelNum % 2 == 0,
                                                                        finished, levelNum % 4 == 0, finished ? 30.0f + levelNum : 0.0f);
            world.SetLevelData(levelNum, level);
            // Even levels, 13 of the 25, store the same pointer twice; odd ones get a separate
            // object.
            world.SetPresentedLevelData(levelNum, levelNum % 2 == 0 ? level : game::LevelDynamicData::LevelDynamicDataWithFinished(*level, false));
        }
    }
    player.SetLastPlayedLevel(3, 24);
    return data;
}

void BM_SerializeProgress(benchmark::State& state) {
    const game::GameDynamicData data = FullTree();
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = game::ProgressSerializer::Serialize(data);
        size = bytes.size();
        // Using the result keeps the compiler from dropping the work being timed.
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_SerializeProgress)->Unit(benchmark::kMicrosecond);

void BM_DeserializeProgress(benchmark::State& state) {
    const auto bytes = game::ProgressSerializer::Serialize(FullTree());
    for (auto _ : state) {
        auto data = game::ProgressSerializer::Deserialize(bytes);
        if (!data) state.SkipWithError(data.Error().c_str());
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DeserializeProgress)->Unit(benchmark::kMicrosecond);

}  // namespace
