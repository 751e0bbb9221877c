#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class MusicObserver;

/// Lifts its object with the music's smoothed loudness: local position = start + (0, clamp((
/// filtered RMS + offset) × strength, min, max), 0). With a mesh renderer it runs only while
/// that renderer is seen.
class RMSMove : public platform::Component {
public:
    struct Settings {
        float strengthBase = 1.0f;
        float randomStrength = 0.0f;
        float offset = 0.0f;
        float min = 0.0f;
        float max = 1.0f;
    };
    void SetSettings(const Settings& settings) { _settings = settings; }

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    Settings _settings;
    platform::Vector3 _startPosition;
    platform::Ref<MusicObserver> _observer;
    float _strength = 1.0f;
};

}  // namespace game
