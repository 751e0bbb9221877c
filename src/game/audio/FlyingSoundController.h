#pragma once

#include "game/audio/SoundData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

/// The whoosh of a jump on its own source: starts at full gain with a slightly random pitch and
/// fades out on unscaled time once the jump ends, so slow motion does not slow the fade.
class FlyingSoundController : public platform::Component {
public:
    void Setup(platform::AudioSource* source, ClipPtr flyingClip) {
        _audioSource = source;
        _flyingAudioClip = std::move(flyingClip);
    }
    platform::AudioSource* Source() const { return _audioSource; }
    /// The sound setting.
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = volume; }
    bool Flying() const { return _flying; }
    float Gain() const { return _gain; }

    void Start() override;
    void Update() override;
    void StartSound();
    void StopSound() { _flying = false; }

private:
    platform::AudioSource* _audioSource = nullptr;
    ClipPtr _flyingAudioClip;
    float _volume = 1.0f;
    bool _flying = false;
    float _gain = 0.0f;
};

}  // namespace game
