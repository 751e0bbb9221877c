// The mixer's cost per frame: 32 voices (looping clips, mono and stereo, resampled) mixed for one
// frame of 1/60 s at 48 kHz, as when a device is fed; and the recent output of a source read
// back without a device, as the music observer does every frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/level/LevelFileReader.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"
#include "support/AllocationCounter.h"

namespace {

std::shared_ptr<platform::AudioClip> Tone(float hz, float seconds, int channels) {
    const auto frames = static_cast<std::size_t>(seconds * 48000);
    std::vector<float> samples(frames * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.05f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz *
                                                         static_cast<double>(i / channels) / 48000.0));
    return platform::AudioClip::FromSamples("tone", channels, 48000, std::move(samples));
}

void BM_MixerFrame32Voices(benchmark::State& state) {
    platform::Application app({.echoLog = false});
    auto& module = platform::AudioModule::Install(app);
    platform::AudioMixer& mixer = module.Mixer();
    // 32 sources, each looping a clip of its own length and pitch, stereo and mono mixed.
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    for (int i = 0; i < 32; ++i) {
        auto& source = platform::GameObject::Create("Source").AddComponent<platform::AudioSource>();
        clips.push_back(
            Tone(110.0f * static_cast<float>(1 + i % 7), 0.5f + 0.1f * static_cast<float>(i), 1 + i % 2));
        source.SetClip(clips.back());
        source.SetLoop(true);
        source.SetPitch(0.75f + 0.02f * static_cast<float>(i));
        source.Play();
    }
    constexpr int kFrames = 800;  // 1/60 s
    std::vector<float> out(2 * kFrames);
    std::size_t allocations = 0;
    for (auto _ : state) {
        testsupport::AllocationCounter counter;
        mixer.Mix(out.data(), kFrames);
        allocations += counter.Count();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MixerFrame32Voices)->Unit(benchmark::kMicrosecond);

void BM_ReadRecentOutputWithoutDevice(benchmark::State& state) {
    platform::Application app({.echoLog = false});
    auto& module = platform::AudioModule::Install(app);
    auto& source = platform::GameObject::Create("Music").AddComponent<platform::AudioSource>();
    source.SetClip(Tone(220.0f, 4.0f, 2));
    source.SetLoop(true);
    source.Play();
    std::array<float, 1024> samples{};
    for (auto _ : state) {
        app.RunFrame(0.02);  // a new frame renders the window again
        source.GetOutputData(samples);
        benchmark::DoNotOptimize(samples.data());
    }
    (void)module;
}
BENCHMARK(BM_ReadRecentOutputWithoutDevice)->Unit(benchmark::kMicrosecond);

// Start of the first level (its scenes built and its first frame run), cold: a new application
// with nothing synthesised yet. With a device, the level's effects are synthesised at load and
// its music on a worker (not waited for); without one nothing is synthesised.
class TakingDevice final : public platform::AudioBackend {
public:
    bool IsDevice() const override { return true; }
    int FramesWanted(int) override { return 960; }
    void Queue(const float*, int) override {}
    void SetPaused(bool) override {}
};

void LevelStart(benchmark::State& state, bool withDevice) {
    const std::string assets = platform::Resources::AssetsRoot();
    auto level = game::LevelFileReader::ReadFile(assets + "/levels/W0L01.json");
    auto folder =
        std::filesystem::temp_directory_path() / ("quillibar-bench-start-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        game::AttemptRunner::Options options;
        options.dataDir = folder.string();
        if (withDevice)
            options.beforeLoad = [](platform::Application& app) {
                platform::AudioModule::Install(app, std::make_unique<TakingDevice>());
            };
        auto attempt = std::make_unique<game::AttemptRunner>(options, *level.level);
        attempt->Begin();
        attempt->StepFrame();
        state.PauseTiming();
        attempt.reset();  // waits for the music's worker
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
void BM_LevelStartWithDevice(benchmark::State& state) { LevelStart(state, true); }
void BM_LevelStartWithoutDevice(benchmark::State& state) { LevelStart(state, false); }
BENCHMARK(BM_LevelStartWithDevice)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStartWithoutDevice)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
