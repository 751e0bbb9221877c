#pragma once

#include <optional>
#include <vector>

#include "game/audio/SoundData.h"
#include "game/util/RandomObjectPicker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace game {

/// Coin pickups on their own source: pickups less than half a second apart rise by a tenth in
/// pitch each; a longer pause starts again at pitch 1.
class PitchIncreasingSoundController : public platform::Component {
public:
    static constexpr float kDefaultMaxContinuityInterval = 0.5f;
    static constexpr float kDefaultPitchChange = 0.1f;
    static constexpr float kPickInterval = 0.05f;

    void Setup(platform::AudioSource* source, std::vector<ClipPtr> clips) {
        _audioSource = source;
        _audioClips = std::move(clips);
    }
    platform::AudioSource* Source() const { return _audioSource; }
    float Volume() const { return _audioSource ? _audioSource->Volume() : 0.0f; }
    void SetVolume(float volume) {
        if (_audioSource) _audioSource->SetVolume(volume);
    }

    void Start() override;
    void PlaySound();

private:
    platform::AudioSource* _audioSource = nullptr;
    float _maxContinuityInterval = kDefaultMaxContinuityInterval;
    float _pitchChange = kDefaultPitchChange;
    float _gain = 1.0f;
    std::vector<ClipPtr> _audioClips;
    std::optional<RandomObjectPicker<ClipPtr>> _picker;
    float _pitch = 1.0f;
    float _prevPlayTime = 0.0f;
};

}  // namespace game
