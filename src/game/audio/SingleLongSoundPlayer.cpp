/*
 * Plays and stops a clip by moving the source's volume in a routine. PlaySound and StopSound
 * choose a target, and FadeTo ends the running fade before starting another, so two never pull at
 * one volume. Awake must come first, as the others use the source unchecked.
 */
#include "game/audio/SingleLongSoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "game/data/LocalSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void SingleLongSoundPlayer::Awake() {
    _audioSource = GetGameObject().GetComponent<platform::AudioSource>();
    if (!_audioSource) _audioSource = &GetGameObject().AddComponent<platform::AudioSource>();
    // A fade begins at the source's present volume, so the first play rises from silence.
    _audioSource->SetVolume(0.0f);
    _audioSource->SetLoop(_settings.loop);
}

void SingleLongSoundPlayer::Start() {
    if (_settings.autoStart) PlaySound();
}

void SingleLongSoundPlayer::PlaySound() {
    _audioSource->SetLoop(_settings.loop);
    _audioSource->SetClip(_settings.audioClip);
    _audioSource->Play();
    FadeTo(LocalSettings::SoundVolume() * _settings.volume);
}

void SingleLongSoundPlayer::StopSound() { FadeTo(0.0f); }

void SingleLongSoundPlayer::FadeTo(float target) {
    StopRoutine(_fade);
    _fade = StartRoutine(Fade(target));
}

platform::Routine SingleLongSoundPlayer::Fade(float target) {
    while (true) {
        const float volume = _audioSource->Volume();
        // Each step covers a share of the remaining gap, 20% at a frame time of 0.025, so the last
        // hundredth is closed by a jump.
        if (std::fabs(volume - target) <= 0.01f) {
            _audioSource->SetVolume(target);
            if (target == 0.0f) _audioSource->Stop();
            co_return;
        }
        _audioSource->SetVolume(volume + (target - volume) *
                                             std::clamp(platform::Time::DeltaTime() * 8.0f, 0.0f, 1.0f));
        co_await platform::WaitForEndOfFrame{};
    }
}

}  // namespace game
