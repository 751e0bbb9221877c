#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class MusicObserver;

/// Moves its object up and down with one sample of the music's waveform: local position =
/// start + (0, sample × strength, 0). The sample number is kept within 0..1023. With a mesh
/// renderer it runs only while that renderer is seen.
class SpectrumMover : public platform::Component {
public:
    struct Settings {
        int sampleNumber = 32;
        bool randomSampleNumber = false;
        float strength = 1.0f;
    };
    void SetSettings(const Settings& settings) { _settings = settings; }
    int SampleNumber() const { return _settings.sampleNumber; }

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    Settings _settings;
    platform::Vector3 _startPosition;
    platform::Ref<MusicObserver> _observer;
};

}  // namespace game
