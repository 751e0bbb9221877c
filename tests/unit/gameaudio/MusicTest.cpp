#include <array>

#include "AudioWorld.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicObserver.h"
#include "game/audio/MusicStarter.h"
#include "game/audio/SpectrumMover.h"
#include "game/data/LocalSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace game;

namespace {

class MusicTest : public gameaudio::AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        LocalSettings::SetMusicVolume(1.0f);
        music = MusicManager::Instance();
    }
    // Frames until the track level reaches `level` (within a hair), at most `limit`.
    int FramesUntil(float level, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            runner->Step();
            if (std::fabs(music->MusicTrackVolume() - level) < 1e-4f) return frame;
        }
        return -1;
    }
    MusicManager* music = nullptr;
    std::shared_ptr<platform::AudioClip> a = Sine(440, 2, "a"), b = Sine(660, 2, "b"), c = Sine(880, 2, "c");
};

}  // namespace

// A switch fades the old track out within 1/8 s and the new one in within 1/2 s; the source's
// volume is always the music volume × the track level.
TEST_F(MusicTest, SwitchesFadeOutQuicklyAndInSlowly) {
    ASSERT_NE(MusicObserver::Instance(), nullptr);  // there as soon as the manager is
    music->FadeToMusic(a, 1.0f, true, false);
    EXPECT_EQ(FramesUntil(1.0f), 51);  // placed in the first frame (nothing to fade out), then 0.5 s
    EXPECT_EQ(music->CurrentMusicAudioClip(), a);
    EXPECT_TRUE(music->Source().Loop());

    music->FadeToMusic(b, 0.6f, false, false);
    int frames = 0;
    while (music->CurrentMusicAudioClip() == a && frames < 100) {
        runner->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 13);  // the first frame at or past 1/8 s
    EXPECT_EQ(music->CurrentMusicAudioClip(), b);
    EXPECT_FALSE(music->Source().Loop());  // the loop flag goes with the new clip
    EXPECT_GE(FramesUntil(0.6f), 25);
    LocalSettings::SetMusicVolume(0.5f);
    runner->Step();
    EXPECT_FLOAT_EQ(music->Source().Volume(), 0.3f);

    // A lower target on the playing track applies in the next frame.
    music->FadeToMusic(b, 0.2f, true, false);
    runner->Step();
    EXPECT_FLOAT_EQ(music->MusicTrackVolume(), 0.2f);
}

// A fade replaced halfway ends where the new request says; asking for the playing track during a
// switch brings it back.
TEST_F(MusicTest, ARequestDuringASwitchWins) {
    music->FadeToMusic(a, 1.0f, true, false);
    FramesUntil(1.0f);
    music->FadeToMusic(b, 1.0f, true, false);
    runner->Step(5);  // halfway out
    music->FadeToMusic(c, 0.5f, true, false);
    EXPECT_GT(FramesUntil(0.5f), 0);
    EXPECT_EQ(music->CurrentMusicAudioClip(), c);

    music->FadeToMusic(b, 1.0f, true, false);
    runner->Step(3);
    music->FadeToMusic(c, 0.5f, true, false);  // the playing one again
    EXPECT_EQ(music->NextMusicAudioClip(), nullptr);
    EXPECT_GT(FramesUntil(0.5f), 0);
    EXPECT_EQ(music->CurrentMusicAudioClip(), c);
}

TEST_F(MusicTest, SilenceAndTheMusicVolumeSetting) {
    music->FadeToMusic(a, 1.0f, true, false);
    FramesUntil(1.0f);
    music->FadeToNothing();
    EXPECT_EQ(music->CurrentMusicAudioClip(), nullptr);
    EXPECT_FALSE(music->Source().IsPlaying());
    runner->Step();
    music->FadeToMusic(b, 1.0f, true, false);
    runner->Step();
    EXPECT_EQ(music->CurrentMusicAudioClip(), b);  // nothing left to fade out
    EXPECT_LT(music->MusicTrackVolume(), 0.05f);

    // With the music volume off, a switch places the clip without playing it.
    LocalSettings::SetMusicVolume(0.0f);
    EXPECT_FALSE(music->Source().IsPlaying());
    music->FadeToMusic(c, 1.0f, false, true);
    runner->Step(20);
    EXPECT_EQ(music->CurrentMusicAudioClip(), c);
    EXPECT_FALSE(music->Source().IsPlaying());
    EXPECT_FALSE(music->Source().Loop());
    EXPECT_LE(music->Source().Time(), c->Length() * 0.5f);
    LocalSettings::SetMusicVolume(0.4f);
    EXPECT_TRUE(music->Source().IsPlaying());
}

// The observer: the music's pitch follows the time scale (0 holds it silent), its loudness and
// spectrum come from what the music source puts out.
TEST_F(MusicTest, ObserverFollowsTimeScaleAndMeasuresTheMusic) {
    // Bin 40 of the spectrum is 937.5 Hz.
    music->FadeToMusic(Sine(937.5f, 2.0f), 1.0f, true, false);
    FramesUntil(1.0f);
    MusicObserver* observer = MusicObserver::Instance();
    runner->Step();
    EXPECT_NEAR(observer->RMS(), 0.7071f, 0.007f);
    const auto spectrum = observer->Spectrum();
    EXPECT_EQ(std::max_element(spectrum.begin(), spectrum.end()) - spectrum.begin(), 40);
    runner->Step(100);
    EXPECT_NEAR(observer->FilteredRMS(), 0.7071f, 0.01f);

    struct Case {
        float timeScale;
        bool silent;
    };
    for (Case c : {Case{0.5f, false}, Case{0.0f, true}, Case{1.0f, false}}) {
        platform::Time::SetTimeScale(c.timeScale);
        runner->Step(2);
        EXPECT_FLOAT_EQ(music->Source().Pitch(), c.timeScale);
        EXPECT_EQ(observer->RMS() == 0.0f, c.silent) << c.timeScale;
    }
    const float before = music->Source().Time();
    platform::Time::SetTimeScale(0.0f);
    runner->Step(20);
    EXPECT_NEAR(music->Source().Time(), before, 0.011f);  // held still
}

TEST_F(MusicTest, StartersPickTheirTrack) {
    auto& one = platform::GameObject::Create("One").AddComponent<MusicStarter>();
    one.SetSettings({.musicAudioClips = {a}, .volume = 0.7f});
    runner->Step(2);
    EXPECT_EQ(music->CurrentMusicAudioClip(), a);

    // Keeps a candidate that already plays.
    auto& keep = platform::GameObject::Create("Keep").AddComponent<MusicStarter>();
    keep.SetSettings({.musicAudioClips = {b, a}, .volume = 0.7f, .startOnlyIfNotAlreadyPlaying = true});
    runner->Step(2);
    EXPECT_EQ(music->CurrentMusicAudioClip(), a);
    EXPECT_EQ(music->NextMusicAudioClip(), nullptr);

    auto& none = platform::GameObject::Create("None").AddComponent<MusicStarter>();
    none.SetSettings({});
    runner->Step(2);
    EXPECT_EQ(music->CurrentMusicAudioClip(), a);
    EXPECT_TRUE(app->GetLog().Contains("has no music"));

    // A random sample number stays within the buffer.
    for (int i = 0; i < 50; ++i) {
        auto& mover = platform::GameObject::Create("Mover").AddComponent<SpectrumMover>();
        mover.SetSettings({.randomSampleNumber = true});
        runner->Step();
        EXPECT_GE(mover.SampleNumber(), 0);
        EXPECT_LT(mover.SampleNumber(), MusicObserver::kNumberOfSamples);
    }
}
