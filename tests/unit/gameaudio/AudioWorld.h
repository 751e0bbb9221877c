/*
 * Base fixture for the game audio tests: it starts an application with the audio module, points
 * settings and persistent data at a temporary folder, and steps time through a headless runner.
 * Derived tests reach sound through `audio`, advance time with Seconds and make clips with Sine.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/core/Application.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/DataPaths.h"
#include "support/TempFolder.h"

namespace gameaudio {

// An application with sound on the null back end, frames of 0.01 s, and settings in a folder of
// its own.
class AudioWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes random choices repeat from run to run.
        app.emplace(platform::ApplicationConfig{.seed = 7, .echoLog = false});
        folder = testsupport::MakeTempFolder("quillibar-gameaudio");
        platform::DataPaths::SetSettingsPath(folder.string());
        platform::DataPaths::SetPersistentDataPath(folder.string());
        audio = &platform::AudioModule::Install(*app);
        runner.emplace(*app, 0.01);
    }
    void TearDown() override {
        // The order matters: the runner refers to the application, and pending writes must be
        // finished before their folder is removed.
        runner.reset();
        platform::BackgroundWriter::Current().Flush();  // settings are written in the background
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void Seconds(double seconds) { runner->RunFor(seconds); }

    static std::shared_ptr<platform::AudioClip> Sine(float hz, float seconds, const char* name = "sine") {
        // One channel at 48000 samples per second, so 0.1 s gives 4800 samples.
        std::vector<float> samples(static_cast<std::size_t>(seconds * 48000));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 48000.0));
        return platform::AudioClip::FromSamples(name, 1, 48000, std::move(samples));
    }

    // Optional, so that SetUp and TearDown decide when these two are built and destroyed.
    std::optional<platform::Application> app;
    std::optional<platform::HeadlessRunner> runner;
    platform::AudioModule* audio = nullptr;
    std::filesystem::path folder;
};

}  // namespace gameaudio
