#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

/// The rolling loop of skating on its own source (the source's clip): fades towards its top
/// gain while skating and away otherwise, on unscaled time, and stops once nearly silent.
class SkatingSoundController : public platform::Component {
public:
    static constexpr float kDefaultMaxGain = 0.8f;

    void Setup(platform::AudioSource* source) { _audioSource = source; }
    platform::AudioSource* Source() const { return _audioSource; }
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Skating() const { return _skating; }
    float Gain() const { return _gain; }

    void Start() override;
    void Update() override;
    /// Plays the loop unless it already plays (a landing while skating does not restart it).
    void StartSound();
    void StopSound() { _skating = false; }

private:
    platform::AudioSource* _audioSource = nullptr;
    float _maxGain = kDefaultMaxGain;
    float _volume = 1.0f;
    bool _skating = false;
    float _gain = 0.0f;
};

}  // namespace game
