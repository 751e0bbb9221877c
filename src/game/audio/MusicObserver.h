#pragma once

#include <span>
#include <vector>

#include "game/util/Singleton.h"
#include "platform/audio/AudioSource.h"

namespace game {

/// Analyses the music as it plays: the waveform and spectrum of the source on its own object
/// (the music manager's), their loudness and a smoothed loudness, each computed at most once per
/// frame on first use. Makes the music's pitch follow the global time scale, so slow motion
/// slows and lowers the music and a time scale of 0 holds it silent.
class MusicObserver : public Singleton<MusicObserver> {
public:
    static constexpr int kNumberOfSamples = 1024;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    std::span<const float> Spectrum();
    std::span<const float> Samples();
    float RMS();
    float FilteredRMS() const { return _filteredRMS; }

private:
    platform::AudioSource* _audioSource = nullptr;
    std::vector<float> _spectrum;
    std::vector<float> _samples;
    float _RMS = 0.0f;
    float _filteredRMS = 0.0f;
    bool _needsRefreshSpectrum = true, _needsRefreshSamples = true, _needsRefreshRMS = true;
};

}  // namespace game
