#include <functional>

#include "AudioWorld.h"
#include "game/audio/FlyingSoundController.h"
#include "game/audio/GameSoundController.h"
#include "game/audio/GameSoundManager.h"
#include "game/audio/MenuSoundManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/PitchIncreasingSoundController.h"
#include "game/audio/PlayerSounds.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/audio/SkatingSoundController.h"
#include "game/data/LocalSettings.h"
#include "platform/core/GameObject.h"

using namespace game;

namespace {

class GameSoundsTest : public gameaudio::AudioWorld {
protected:
    std::shared_ptr<platform::AudioClip> blue = Sine(800, 0.1f, "blue"), red = Sine(900, 0.1f, "red");
};

GameSoundManager::Clips With(const std::function<void(GameSoundManager::Clips&)>& fill) {
    GameSoundManager::Clips clips;
    fill(clips);
    return clips;
}

// Adds the manager with test clips before it wakes.
GameSoundManager& AddManager(platform::GameObject& object, GameSoundManager::Clips clips) {
    platform::AwakeBatch batch;
    auto& manager = object.AddComponent<GameSoundManager>();
    manager.SetClips(std::move(clips));
    return manager;
}

}  // namespace

// Coins less than half a second apart rise by 0.1 in pitch each; a longer pause starts again.
TEST_F(GameSoundsTest, CoinPitchSteps) {
    auto& sounds = AddManager(platform::GameObject::Create("Sounds"),
                              With([](auto& c) { c.coins = {Sine(1500, 0.1f)}; }));
    runner->Step();
    platform::AudioSource& coins = *sounds.Coins().Source();
    std::vector<float> pitches;
    for (double wait : {0.2, 0.2, 0.2, 0.2, 0.2, 0.6, 0.2}) {
        Seconds(wait);
        sounds.PlayCoinPickupSound();
        pitches.push_back(coins.Pitch());
    }
    const std::vector<float> expected{1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.0f, 1.1f};
    ASSERT_EQ(pitches.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
}

// Each family's picker refuses a pick within its interval of the last one (and right after the
// scene loaded); a refusal plays nothing.
TEST_F(GameSoundsTest, PickersKeepTheirIntervals) {
    GameSoundManager::Clips clips;
    clips.steps = {Sine(300, 0.5f), Sine(310, 0.5f)};
    clips.landings = {Sine(100, 0.5f), Sine(110, 0.5f)};
    clips.crystalPickups = {Sine(2000, 0.5f), Sine(2100, 0.5f)};
    clips.lateColorSwitches = {Sine(1000, 0.5f), Sine(1100, 0.5f)};
    auto& sounds = AddManager(platform::GameObject::Create("Sounds"), clips);
    struct Case {
        const char* name;
        float interval;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"step", 0.02f, [&] { sounds.PlayStepSound(); }},
        {"landing", 0.05f, [&] { sounds.PlayLanding(1.0f); }},
        {"crystal", 0.05f, [&] { sounds.PlayCrystalPickupSound(); }},
        {"late switch", 0.05f, [&] { sounds.PlayLateColorSwitchSound(); }},
    };
    platform::AudioMixer& mixer = audio->Mixer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(1.0);
        sounds.Source().Stop();
        c.play();
        Seconds(c.interval - 0.01);
        c.play();  // too soon
        EXPECT_EQ(mixer.VoiceCount(sounds.Source()), 1);
        Seconds(0.02);
        c.play();
        EXPECT_EQ(mixer.VoiceCount(sounds.Source()), 2);
    }
}

TEST_F(GameSoundsTest, ContactSounds) {
    using Kind = PlayerSounds::ContactSound::KindEnum;
    struct Case {
        platform::Vector2 normal, velocity;
        Kind kind;
        float gain;
    };
    const Case cases[] = {
        {{0, 1}, {5, -2}, Kind::None, 0.0f},      // landing at 2 into the ground: silent
        {{0, 1}, {5, -3}, Kind::Landing, 0.36f},  // at 3: (0.6)² (then × 0.7)
        {{0, 1}, {0, -4}, Kind::Landing, 1.0f},   // past 11/3: full
        {{-1, 0}, {1, 0}, Kind::BodyHit, 0.36f},  // a wall at 1: (0.6)² (then × 0.5)
        {{0, -1}, {0, 3}, Kind::BodyHit, 1.0f},   // a ceiling
        {{0, 0}, {0, -3}, Kind::None, 0.0f},      // no normal: counted as up, no speed into it
    };
    for (const Case& c : cases) {
        const auto sound = PlayerSounds::ClassifyContact(c.normal, c.velocity);
        EXPECT_EQ(sound.kind, c.kind) << c.normal.x << "," << c.normal.y;
        EXPECT_NEAR(sound.gain, c.gain, 1e-5f);
    }
}

// The colour change at level start is silent; blue plays the first tone, red the second.
TEST_F(GameSoundsTest, ColourSwitchTones) {
    platform::GameObject& runner = platform::GameObject::Create("Runner");
    AddManager(platform::GameObject::Create("Sounds"), With([&](auto& c) { c.colorSwitches = {blue, red}; }));
    auto& player = runner.AddComponent<PlayerSounds>();
    GameSoundManager& sounds = *GameSoundManager::Instance();
    platform::AudioMixer& mixer = audio->Mixer();
    player.OnColorChange(QuillibarColor::Blue, true);
    EXPECT_EQ(mixer.VoiceCount(sounds.Source()), 0);
    player.OnColorChange(QuillibarColor::Red, false);
    EXPECT_TRUE(mixer.PlaysClip(sounds.Source(), *red));
    player.OnColorChange(QuillibarColor::Blue, false);
    EXPECT_TRUE(mixer.PlaysClip(sounds.Source(), *blue));

    // Fewer clips than tones: one logged line, no sound.
    sounds.Source().Stop();
    auto& other =
        AddManager(platform::GameObject::Create("Other"), With([&](auto& c) { c.colorSwitches = {blue}; }));
    other.PlayColorSwitchSound1();
    other.PlayColorSwitchSound1();
    EXPECT_EQ(mixer.VoiceCount(other.Source()), 0);
    std::size_t lines = 0;
    for (const auto& entry : app->GetLog().Entries())
        lines += entry.message.find("colour switch") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

// While the game is paused the whoosh neither fades nor stops; it goes on when play resumes.
TEST_F(GameSoundsTest, PauseHoldsTheWhoosh) {
    auto& sounds =
        AddManager(platform::GameObject::Create("Sounds"), With([](auto& c) { c.flying = Sine(500, 2.0f); }));
    runner->Step();
    sounds.StartFlyingSound();
    sounds.StopFlyingSound();
    sounds.PauseAllSounds();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(sounds.Flying().Gain(), 1.0f);
    EXPECT_TRUE(sounds.Flying().Source()->IsPaused());
    sounds.ResumeAllSounds();
    EXPECT_TRUE(sounds.Flying().Source()->IsPlaying());
    Seconds(0.5);
    EXPECT_LT(sounds.Flying().Gain(), 0.05f);
    EXPECT_FALSE(sounds.Flying().Source()->IsPlaying());
}

// A stop during the fade-in of a long sound replaces that fade and ends in silence.
TEST_F(GameSoundsTest, ALongSoundStopsDuringItsFadeIn) {
    auto& player = platform::GameObject::Create("Fireworks").AddComponent<SingleLongSoundPlayer>();
    player.SetSettings({.audioClip = Sine(300, 4.0f), .volume = 1.0f, .autoStart = true});
    Seconds(0.05);
    EXPECT_GT(player.Source().Volume(), 0.1f);
    EXPECT_LT(player.Source().Volume(), 0.9f);
    player.StopSound();
    Seconds(1.0);
    EXPECT_EQ(player.Source().Volume(), 0.0f);
    EXPECT_FALSE(player.Source().IsPlaying());

    player.PlaySound();
    Seconds(1.0);
    EXPECT_FLOAT_EQ(player.Source().Volume(), 1.0f);
}

TEST_F(GameSoundsTest, MenuObjectiveSounds) {
    MenuSoundManager* menu = MenuSoundManager::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Data().Objective2AudioClip, nullptr);  // the shipped data names every clip
    platform::AudioMixer& mixer = audio->Mixer();
    for (int i : {-1, 3}) menu->PlayObjectiveSound(i);
    EXPECT_EQ(mixer.VoiceCount(menu->Source()), 0);
    for (int i : {0, 1, 2}) menu->PlayObjectiveSound(i);
    EXPECT_TRUE(mixer.PlaysClip(menu->Source(), *menu->Data().Objective2AudioClip));
    EXPECT_EQ(mixer.VoiceCount(menu->Source()), 3);
}

// The finish plays its sound and, as leaving the level does, stops the whoosh and the skating
// loop (which would otherwise roll on through the finish) and silences the music.
TEST_F(GameSoundsTest, TheFinishStopsTheLoopsAndTheMusic) {
    auto finish = Sine(700, 0.5f, "finish");
    auto& sounds = AddManager(platform::GameObject::Create("Sounds"), With([&](auto& c) {
                                  c.finish = finish;
                                  c.flying = Sine(500, 1.0f);
                                  c.skatingLoop = Sine(200, 1.0f);
                              }));
    MusicManager* music = MusicManager::Instance();
    music->FadeToMusic(Sine(300, 2.0f), 1.0f, true, false);
    runner->Step(60);
    sounds.StartFlyingSound();
    sounds.StartSkatingSound();
    runner->Step(20);
    ASSERT_TRUE(sounds.Skating().Source()->IsPlaying());

    GameSoundController::OnGameStateChanged(GameplayManager::GameStateEnum::Finished);
    EXPECT_TRUE(audio->Mixer().PlaysClip(sounds.Source(), *finish));
    EXPECT_EQ(music->CurrentMusicAudioClip(), nullptr);
    EXPECT_FALSE(sounds.Flying().Flying());
    EXPECT_FALSE(sounds.Skating().Skating());
    Seconds(0.5);
    EXPECT_FALSE(sounds.Skating().Source()->IsPlaying());
    EXPECT_FALSE(sounds.Flying().Source()->IsPlaying());
}

// Every volume of the level's sounds follows the sound setting.
TEST_F(GameSoundsTest, VolumesFollowTheSoundSetting) {
    auto& sounds = AddManager(platform::GameObject::Create("Sounds"), {});
    LocalSettings::SetSoundVolume(0.25f);
    EXPECT_FLOAT_EQ(sounds.Source().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds.Coins().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds.Flying().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sounds.Skating().Volume(), 0.25f);
    EXPECT_FLOAT_EQ(MenuSoundManager::Instance()->Source().Volume(), 0.25f);
}
