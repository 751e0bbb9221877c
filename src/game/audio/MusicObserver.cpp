/*
 * Fetches waveform and spectrum from the audio source on demand and works out the loudness from
 * the waveform. LateUpdate marks the three results stale; the first reader after that refreshes
 * what it needs and later readers share it. Awake has to run first, since it finds the source and
 * sizes both buffers.
 */
#include "game/audio/MusicObserver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void MusicObserver::Awake() {
    _audioSource = GetGameObject().GetComponent<platform::AudioSource>();
    _spectrum.assign(kNumberOfSamples, 0.0f);
    _samples.assign(kNumberOfSamples, 0.0f);
}

std::span<const float> MusicObserver::Spectrum() {
    if (_needsRefreshSpectrum) {
        if (_audioSource) _audioSource->GetSpectrumData(_spectrum, 0, platform::FFTWindowEnum::Triangle);
        _needsRefreshSpectrum = false;
    }
    return _spectrum;
}

std::span<const float> MusicObserver::Samples() {
    if (_needsRefreshSamples) {
        if (_audioSource) _audioSource->GetOutputData(_samples, 0);
        _needsRefreshSamples = false;
    }
    return _samples;
}

float MusicObserver::RMS() {
    // A silent output settles the loudness at 0 without fetching the waveform.
    if (_needsRefreshRMS && _audioSource && _audioSource->OutputIsSilent()) {
        _RMS = 0.0f;
        _needsRefreshRMS = false;
    }
    if (_needsRefreshRMS) {
        double sum = 0.0;
        for (float v : Samples()) sum += static_cast<double>(v) * v;
        _RMS = static_cast<float>(std::sqrt(sum / kNumberOfSamples));
        _needsRefreshRMS = false;
    }
    return _RMS;
}

void MusicObserver::Update() {
    const float rms = RMS();
    const float dt = platform::Time::DeltaTime();
    // Rises faster than it falls: at a frame time of 0.02 a rise closes 20% of the gap, a fall 8%.
    // The clamp keeps a long frame from overshooting.
    const float rate = std::clamp(dt * (rms > _filteredRMS ? 10.0f : 4.0f), 0.0f, 1.0f);
    _filteredRMS += (rms - _filteredRMS) * rate;
    if (_audioSource) _audioSource->SetPitch(platform::Time::TimeScale());
}

void MusicObserver::LateUpdate() { _needsRefreshSpectrum = _needsRefreshSamples = _needsRefreshRMS = true; }

}  // namespace game
