#pragma once

#include <memory>

#include "game/util/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Event.h"

namespace game {

class MusicObserver;

/// Plays one music track at a time on its own source: a switch fades the old track out within
/// 1/8 s and the new one in over up to 1/2 s (rates per second of scaled frame time), and every
/// level is scaled by the player's music volume. The music observer lives on the same object and
/// exists as soon as the manager does.
class MusicManager : public PersistentSingleton<MusicManager> {
public:
    static constexpr float kFadeOutSpeed = 8.0f;
    static constexpr float kFadeInSpeed = 2.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Switches to `clip` at the target `volume` (0..1); none stops the music at once. Asking for
    /// the track that plays changes only the target and the loop setting, and during a switch
    /// brings that track back instead of the waiting one.
    void FadeToMusic(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop,
                     bool randomStartPosition);
    void FadeToNothing() { FadeToMusic(nullptr, 0.0f, false, false); }

    const std::shared_ptr<platform::AudioClip>& CurrentMusicAudioClip() const;
    const std::shared_ptr<platform::AudioClip>& NextMusicAudioClip() const { return _nextMusicAudioClip; }
    platform::AudioSource& Source() const { return *_audioSource; }
    /// The fade level of the current track (0..1), before the music volume.
    float MusicTrackVolume() const { return _musicTrackVolume; }

private:
    void OnMusicVolumeChanged(float volume);

    std::shared_ptr<platform::AudioClip> _nextMusicAudioClip;
    platform::AudioSource* _audioSource = nullptr;
    float _maxMusicTrackVolume = 0.0f;
    float _musicTrackVolume = 0.0f;
    float _globalMusicVolume = 0.0f;
    bool _loopNextTrack = true;
    bool _randomStartPosition = true;
    platform::EventSubscription _volumeSubscription;
};

}  // namespace game
