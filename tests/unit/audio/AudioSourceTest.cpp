#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

std::shared_ptr<AudioClip> Sine(float frequency, float seconds, float amplitude = 1.0f) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * AudioMixer::kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency *
                                                    static_cast<double>(i) / AudioMixer::kSampleRate));
    return AudioClip::FromSamples("sine", 1, AudioMixer::kSampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> Constant(float value, int frames) {
    return AudioClip::FromSamples("dc", 1, AudioMixer::kSampleRate, std::vector<float>(frames, value));
}

// A clip whose samples count up, so the sample heard tells the play position.
std::shared_ptr<AudioClip> Ramp(int frames) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / frames;
    return AudioClip::FromSamples("ramp", 1, AudioMixer::kSampleRate, std::move(samples));
}

struct AudioWorld {
    Application app{{.echoLog = false}};
    HeadlessRunner runner{app};
    AudioModule& module = AudioModule::Install(app);
    AudioSource& NewSource() { return GameObject::Create("Source").AddComponent<AudioSource>(); }
};

float Rms(std::span<const float> samples) {
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace

// The output a source reads back and its spectrum, on the null back end (rendered on read) and
// mixed every frame as for a device.
TEST(AudioSourceTest, OutputRmsAndSpectrumOfASine) {
    for (bool mixed : {false, true}) {
        SCOPED_TRACE(mixed ? "mixed every frame" : "rendered on read");
        AudioWorld world;
        world.module.SetMixWithoutDevice(mixed);
        AudioSource& source = world.NewSource();
        // Bin 40 of the 2048-point spectrum is 937.5 Hz.
        source.SetClip(Sine(937.5f, 2.0f));
        source.SetLoop(true);
        source.Play();
        world.runner.Step(10);

        std::array<float, 1024> samples{};
        source.GetOutputData(samples);
        EXPECT_NEAR(Rms(samples), 0.7071f, 0.007f);

        std::array<float, 1024> spectrum{};
        source.GetSpectrumData(spectrum, 0, FFTWindowEnum::Triangle);
        const auto peak = std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin();
        EXPECT_EQ(peak, 40);
        EXPECT_NEAR(spectrum[40], 1.0f, 0.05f);

        source.SetVolume(0.5f);
        world.runner.Step(2);
        source.GetOutputData(samples);
        EXPECT_NEAR(Rms(samples), 0.3536f, 0.005f);  // after the source's volume
    }
}

// Pitch resamples the clip and 0 holds the playback still and silent; a loop wraps on the exact
// frame.
TEST(AudioSourceTest, PitchAndLoopMoveThePlayPosition) {
    struct Case {
        float pitch;
        bool loop;
        double expectedFrame;  // after 0.5 s of a 48000-frame clip
    };
    const Case cases[] = {{1.0f, true, 24000.0},
                          {2.0f, true, 0.0},
                          {0.5f, true, 12000.0},
                          {0.0f, true, 0.0},
                          {3.0f, true, 24000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioWorld world;
        AudioSource& source = world.NewSource();
        source.SetClip(Ramp(48000));
        source.SetLoop(c.loop);
        source.SetPitch(c.pitch);
        source.Play();
        world.runner.SetFrameTime(0.01);
        world.runner.Step(50);
        EXPECT_NEAR(source.Time() * 48000.0, c.expectedFrame, 1e-3);
        EXPECT_TRUE(source.IsPlaying());
        if (c.pitch == 0.0f) {
            std::array<float, 512> samples{};
            source.GetOutputData(samples);
            EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 0.0f);
        }
    }
}

TEST(AudioSourceTest, ALoopRepeatsTheClipSampleForSample) {
    AudioWorld world;
    world.module.SetMixWithoutDevice(true);
    AudioSource& source = world.NewSource();
    const int frames = 1000;
    source.SetClip(Ramp(frames));
    source.SetLoop(true);
    source.SetVolume(0.5f);  // under the limiter
    source.Play();
    world.runner.SetFrameTime(0.05);  // 2400 frames a frame: the clip wraps twice per mix
    world.runner.Step(1);
    const auto mix = world.module.LastMix();
    ASSERT_EQ(mix.size(), 2u * 2400u);
    for (int i = 0; i < 2400; ++i)
        ASSERT_FLOAT_EQ(mix[2 * i], 0.5f * static_cast<float>(i % frames) / frames) << i;
}

// One-shots belong to their source: they follow its pause and stop, and count as playing.
TEST(AudioSourceTest, OneShotsFollowTheirSource) {
    AudioWorld world;
    AudioSource& source = world.NewSource();
    auto shot = Constant(0.5f, 4800);  // 0.1 s
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // no clip, nothing paused: nothing
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    world.runner.Step(20);  // 0.4 s paused: the shot holds
    source.Play();          // resumes
    EXPECT_TRUE(source.IsPlaying());
    world.runner.Step(3);
    EXPECT_TRUE(source.IsPlaying());
    world.runner.Step(3);  // past its 0.1 s
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(shot);
    source.PlayOneShot(shot);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.GetGameObject().SetActive(false);
    EXPECT_EQ(world.module.Mixer().ActiveVoices(), 0);
}

// More one-shots than voices steal the oldest one-shot, never a source's clip.
TEST(AudioSourceTest, VoiceCapStealsTheOldestOneShot) {
    AudioWorld world;
    AudioSource& music = world.NewSource();
    music.SetClip(Constant(0.1f, 48000));
    music.SetLoop(true);
    music.Play();
    AudioSource& effects = world.NewSource();
    auto longShot = Constant(0.1f, 48000);
    for (int i = 0; i < 40; ++i) effects.PlayOneShot(longShot, 0.1f);
    EXPECT_EQ(world.module.Mixer().ActiveVoices(), world.module.Mixer().MaxVoices());
    EXPECT_TRUE(music.IsPlaying());
    double frame = 0.0;
    EXPECT_TRUE(world.module.Mixer().SourceClipPosition(music, frame));
}

// Volume and pitch changes ramp, so a jump of the volume never makes a step in the output; the
// master bus never goes past full scale however many voices add up.
TEST(AudioSourceTest, RampsAndLimiterKeepTheOutputClean) {
    AudioWorld world;
    world.module.SetMixWithoutDevice(true);
    AudioSource& source = world.NewSource();
    source.SetClip(Constant(0.8f, 48000));
    source.SetLoop(true);
    source.Play();
    world.runner.SetFrameTime(0.01);
    world.runner.Step(2);
    float previous = world.module.LastMix().back();
    float largestStep = 0.0f;
    for (float volume : {0.0f, 1.0f, 0.2f, 0.9f}) {
        source.SetVolume(volume);
        world.runner.Step(1);
        for (std::size_t i = 0; i < world.module.LastMix().size(); i += 2) {
            largestStep = std::max(largestStep, std::fabs(world.module.LastMix()[i] - previous));
            previous = world.module.LastMix()[i];
        }
    }
    EXPECT_LT(largestStep, 0.8f / AudioMixer::kRampFrames * 1.5f);

    auto loud = Sine(200.0f, 1.0f);
    for (int i = 0; i < 6; ++i) source.PlayOneShot(loud, 1.0f);
    world.runner.Step(5);
    for (float v : world.module.LastMix()) ASSERT_LE(std::fabs(v), 1.0f);
}

// A long clip made on a worker reads as silence until ready, while its voice moves on.
TEST(AudioSourceTest, DeferredClipComesInWhenReady) {
    AudioWorld world;
    world.module.SetMixWithoutDevice(true);
    auto clip = AudioClip::Deferred(
        "late", 1, 48000, 48000, [](const std::atomic<bool>&) { return std::vector<float>(48000, 0.25f); },
        true);
    EXPECT_FALSE(clip->IsReady());
    AudioSource& source = world.NewSource();
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    clip->WaitUntilReady();
    world.runner.Step(3);
    std::array<float, 256> samples{};
    source.GetOutputData(samples);
    EXPECT_FLOAT_EQ(samples.back(), 0.25f);
    EXPECT_NEAR(source.Time(), 0.06f, 1e-4f);
}

// Once voices and rings exist, mixing 32 voices frame after frame allocates nothing.
TEST(AudioSourceTest, SteadyMixingAllocatesNothing) {
    AudioWorld world;
    world.module.SetMixWithoutDevice(true);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) sources.push_back(&world.NewSource());
    auto clip = Sine(440.0f, 0.5f, 0.05f);
    for (AudioSource* s : sources) {
        s->SetClip(clip);
        s->SetLoop(true);
        s->Play();
    }
    world.runner.Step(2);
    std::array<float, 1024> data{};
    testsupport::AllocationCounter allocations;
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 3; ++i) sources[frame % 8]->PlayOneShot(clip, 0.5f);
        sources[frame % 8]->SetPitch(0.5f + 0.1f * static_cast<float>(frame % 10));
        sources[0]->GetSpectrumData(data);
        world.runner.Step(1);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(world.module.Mixer().ActiveVoices(), 32);
}

// A clip going away while its worker still renders asks the worker to give up (a game quitting
// while its music is made does not wait for it).
TEST(AudioClipTest, DroppingAClipCancelsItsRender) {
    std::atomic<bool> gaveUp{false};
    {
        auto clip = AudioClip::Deferred(
            "endless", 1, 48000, 48000,
            [&gaveUp](const std::atomic<bool>& cancelled) {
                while (!cancelled.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                gaveUp = true;
                return std::vector<float>();
            },
            true);
        clip->Prepare();
        EXPECT_TRUE(clip->IsPreparing());
    }
    EXPECT_TRUE(gaveUp);
}
