// The game's sound on a level played headless: heard through a device, the same result without
// it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/GameSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/PlayerSounds.h"
#include "game/flow/GameScenesManager.h"
#include "game/level/LevelFileReader.h"
#include "game/level/Replay.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/synth/SynthClips.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/BackgroundWriter.h"
#include "platform/storage/Resources.h"
#include "scenes/AttemptRunner.h"
#include "support/AllocationCounter.h"
#include "support/TempFolder.h"

using namespace game;

namespace {

// Stands in for the sound card: takes one frame's worth of sound each frame (0.02 s) and keeps
// the loudness of what it was given.
class MeasuringDevice final : public platform::AudioBackend {
public:
    struct Figures {
        double sumOfSquares = 0.0;
        long long samples = 0;
        float peak = 0.0f;
        double Rms() const { return samples ? std::sqrt(sumOfSquares / static_cast<double>(samples)) : 0.0; }
    };
    explicit MeasuringDevice(std::shared_ptr<Figures> figures) : _figures(std::move(figures)) {}
    bool IsDevice() const override { return true; }
    int FramesWanted(int) override { return 960; }
    void Queue(const float* samples, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) {
            _figures->sumOfSquares += static_cast<double>(samples[i]) * samples[i];
            _figures->peak = std::max(_figures->peak, std::fabs(samples[i]));
        }
        _figures->samples += 2 * frames;
    }
    void SetPaused(bool) override {}

private:
    std::shared_ptr<Figures> _figures;
};

struct FirstLevel {
    LevelDescription level;
    Replay replay;
};

FirstLevel ReadFirstLevel() {
    const std::string assets = platform::Resources::AssetsRoot();
    auto level = LevelFileReader::ReadFile(assets + "/levels/W0L01.json");
    auto replay = Replay::ReadFile(assets + "/replays/W0L01.replay");
    EXPECT_TRUE(level.level && replay.replay);
    return {*level.level, *replay.replay};
}

std::filesystem::path Folder(const std::string& name) {
    return testsupport::MakeTempFolder("quillibar-sound-" + name);
}

}  // namespace

// Played through a device, the level has its environment's music and the runner's sounds, the
// mix stays under full scale, and the steady frames allocate nothing.
TEST(GameSoundScenarioTest, TheLevelIsHeardThroughADevice) {
    FirstLevel first = ReadFirstLevel();
    auto folder = Folder("device");
    auto figures = std::make_shared<MeasuringDevice::Figures>();
    AttemptRunner::Options options;
    options.dataDir = folder.string();
    options.beforeLoad = [&](platform::Application& app) {
        platform::AudioModule::Install(app, std::make_unique<MeasuringDevice>(figures));
    };
    AttemptRunner attempt(options, first.level);
    ASSERT_TRUE(attempt.Begin()) << attempt.Error();
    attempt.Play(first.replay);
    attempt.StepFrame();
    MusicManager* music = MusicManager::Instance();
    ASSERT_NE(music, nullptr);
    for (int i = 0; i < 20 && !music->CurrentMusicAudioClip(); ++i) attempt.StepFrame();
    ASSERT_NE(music->CurrentMusicAudioClip(), nullptr);
    EXPECT_EQ(music->CurrentMusicAudioClip()->Name(), "Ocean");
    platform::synth::WaitUntilLoadedClipsAreReady();  // made on workers
    for (int i = 0; i < 60; ++i) attempt.StepFrame();

    *figures = {};
    testsupport::AllocationCounter allocations;
    int effectVoicesSeen = 0, coinVoicesSeen = 0;
    platform::AudioMixer& mixer = platform::AudioModule::Current()->Mixer();
    GameSoundManager& sounds = *GameSoundManager::Instance();
    for (int i = 0; i < 600 && attempt.StepFrame(); ++i) {
        effectVoicesSeen = std::max(effectVoicesSeen, mixer.VoiceCount(sounds.Source()));
        coinVoicesSeen = std::max(coinVoicesSeen, mixer.VoiceCount(*sounds.Coins().Source()));
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(figures->Rms(), 0.01);  // music is heard
    EXPECT_LE(figures->peak, 1.0f);
    EXPECT_GT(effectVoicesSeen, 0);  // and the runner's jumps
    EXPECT_GT(coinVoicesSeen, 0);    // and its coins
    platform::BackgroundWriter::Current().Flush();
    std::filesystem::remove_all(folder);
}

// Sound draws its random numbers from the cosmetic stream and changes nothing in the game: a
// replay gives the same result, and leaves the gameplay random stream in the same place, with the
// sounds, with them mixed for a device, and without them.
TEST(GameSoundScenarioTest, AReplayEndsTheSameWithAndWithoutSounds) {
    FirstLevel first = ReadFirstLevel();
    auto run = [&](const std::string& name, const std::function<void(platform::Application&)>& setup) {
        auto folder = Folder(name);
        AttemptRunner::Options options;
        options.dataDir = folder.string();
        options.seed = 5;
        options.beforeLoad = setup;
        AttemptRunner attempt(options, first.level);
        EXPECT_TRUE(attempt.Begin()) << attempt.Error();
        attempt.Play(first.replay);
        // The result, and where the gameplay random stream stood after every frame (read from a
        // copy, so reading draws nothing).
        uint64_t streamTrace = 0;
        while (attempt.StepFrame()) {
            platform::RandomSource copy = attempt.App().GetRandom();
            streamTrace = streamTrace * 1099511628211ull + copy.NextUInt();
        }
        const std::string json = attempt.Result().ToJson() + " stream " + std::to_string(streamTrace);
        platform::BackgroundWriter::Current().Flush();
        std::filesystem::remove_all(folder);
        return json;
    };
    platform::EventSubscription removeSounds;
    const std::string silent = run("without", [&](platform::Application& app) {
        removeSounds =
            app.SceneLoadedEvent().Subscribe([](platform::Scene& scene, platform::LoadSceneModeEnum) {
                if (scene.Name() != GameScenesManager::kMainGameSceneName) return;
                std::vector<platform::Object*> doomed;
                for (platform::GameObject* root : scene.RootObjects()) {
                    if (root->Name() == "GameSounds") doomed.push_back(root);
                    if (auto* player = root->GetComponent<PlayerSounds>()) doomed.push_back(player);
                }
                for (platform::Object* object : doomed) {
                    if (auto* component = dynamic_cast<platform::Component*>(object))
                        platform::Application::Current().Destroy(*component);
                    else
                        platform::Application::Current().Destroy(*static_cast<platform::GameObject*>(object));
                }
            });
    });
    removeSounds.Reset();
    const std::string withSounds = run("with", [](platform::Application&) {});
    auto figures = std::make_shared<MeasuringDevice::Figures>();
    const std::string heard = run("heard", [&](platform::Application& app) {
        platform::AudioModule::Install(app, std::make_unique<MeasuringDevice>(figures));
    });
    EXPECT_NE(silent.find("\"finished\""), std::string::npos) << silent;
    EXPECT_EQ(withSounds, silent);
    EXPECT_EQ(heard, silent);
}
