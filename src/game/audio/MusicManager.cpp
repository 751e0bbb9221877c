/*
 * Moves the music between tracks with a fade level that Update changes frame by frame. FadeToMusic
 * mostly records a request: the waiting clip, the target level and the loop setting. While a clip
 * waits, Update lowers the level, swaps the clip near silence and then raises the level to the
 * target. What is heard is that level times the player's music setting.
 */
#include "game/audio/MusicManager.h"

#include <algorithm>

#include "game/audio/MusicObserver.h"
#include "game/data/LocalSettings.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

void MusicManager::Awake() {
    _loopNextTrack = true;
    _randomStartPosition = true;
    _audioSource = &GetGameObject().AddComponent<platform::AudioSource>();
    _audioSource->SetBypassEffects(true);
    _audioSource->SetBypassListenerEffects(true);
    _audioSource->SetBypassReverbZones(true);
    _audioSource->SetLoop(true);
    _audioSource->SetVolume(0.0f);
    // The observer analyses this object's source; movers can find it from the start.
    GetGameObject().AddComponent<MusicObserver>();
    _globalMusicVolume = LocalSettings::MusicVolume();
    _volumeSubscription = LocalSettings::MusicVolumeHasChangedEvent().Subscribe(
        [this](float volume) { OnMusicVolumeChanged(volume); });
}

void MusicManager::OnDestroy() {
    _volumeSubscription.Reset();
    PersistentSingleton<MusicManager>::OnDestroy();
}

const std::shared_ptr<platform::AudioClip>& MusicManager::CurrentMusicAudioClip() const {
    return _audioSource->Clip();
}

void MusicManager::FadeToMusic(std::shared_ptr<platform::AudioClip> clip, float volume, bool loop,
                               bool randomStartPosition) {
    // Clearing takes effect at once. Afterwards the requested and the current clip are both null,
    // so neither branch below queues a switch and only the target and loop setting are stored.
    if (!clip) {
        _audioSource->SetClip(nullptr);
        _nextMusicAudioClip.reset();
    }
    if (clip && clip == _audioSource->Clip()) {
        // The track that plays was asked for again: a switch away from it is called off.
        _nextMusicAudioClip.reset();
    } else if (clip != _audioSource->Clip()) {
        // A track is made on a worker while the old one fades out, where the sound is heard.
        if (platform::AudioModule* audio = platform::AudioModule::Current();
            clip && audio && audio->MixesEveryFrame())
            clip->Prepare();
        // A further request during a fade-out replaces the waiting clip, and the fade carries on
        // from the level it has reached.
        _nextMusicAudioClip = std::move(clip);
        _randomStartPosition = randomStartPosition;
    }
    _maxMusicTrackVolume = std::clamp(volume, 0.0f, 1.0f);
    _loopNextTrack = loop;
}

void MusicManager::Update() {
    const float dt = platform::Time::DeltaTime();
    if (_nextMusicAudioClip) {
        // At 1/60 s a frame the level drops by about 0.13, so a track at full level is swapped out
        // in the eighth frame.
        _musicTrackVolume = std::clamp(_musicTrackVolume - dt * kFadeOutSpeed, 0.0f, 1.0f);
        if (_musicTrackVolume < 0.01f) {
            _audioSource->SetClip(_nextMusicAudioClip);
            // The loop setting goes with the clip, also when it is not played yet.
            _audioSource->SetLoop(_loopNextTrack);
            const float length = _nextMusicAudioClip->Length();
            // A random start lies in the first half of the track: a 120 s track begins somewhere
            // between 0 and 60 s.
            _audioSource->SetTime(_randomStartPosition ? platform::CosmeticRandom::Range(0.0f, length * 0.5f)
                                                       : 0.0f);
            // With the music setting at or near zero the clip is put in place but not started;
            // OnMusicVolumeChanged starts it when the setting is raised.
            if (_globalMusicVolume > 0.01f) _audioSource->Play();
            _nextMusicAudioClip.reset();
        }
    } else if (_audioSource->Clip()) {
        // A rise is gradual, for example 1/4 s to reach a target of 0.5, while a lowered target is
        // taken over in a single step.
        if (_musicTrackVolume < _maxMusicTrackVolume)
            _musicTrackVolume = std::clamp(_musicTrackVolume + dt * kFadeInSpeed, 0.0f, _maxMusicTrackVolume);
        else
            _musicTrackVolume = _maxMusicTrackVolume;
    } else {
        // Once an Update has run after FadeToNothing the level is 0, so the next track is swapped
        // in without a fade-out wait and rises from silence.
        _musicTrackVolume = _maxMusicTrackVolume;
    }
    _audioSource->SetVolume(_globalMusicVolume * _musicTrackVolume);
}

void MusicManager::OnMusicVolumeChanged(float volume) {
    // The source is stopped rather than played silently. Update can still swap clips meanwhile, so
    // raising the setting starts whichever clip is then in place.
    if (volume < 0.01f)
        _audioSource->Stop();
    else if (_audioSource->Clip() && !_audioSource->IsPlaying())
        _audioSource->Play();
    _globalMusicVolume = volume;
}

}  // namespace game
