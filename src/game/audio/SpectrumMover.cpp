/*
 * Start fixes the rest position and a valid sample index, and Update offsets the object from that
 * position by the sample at this index.
 */
#include "game/audio/SpectrumMover.h"

#include <algorithm>

#include "game/audio/MusicObserver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void SpectrumMover::Start() {
    _startPosition = GetTransform().LocalPosition();
    _observer = MusicObserver::Instance();
    if (GetGameObject().GetComponent<platform::MeshRenderer>()) SetEnabled(false);
    if (_settings.randomSampleNumber)
        _settings.sampleNumber = platform::CosmeticRandom::Range(0, MusicObserver::kNumberOfSamples);
    // Update indexes the samples unchecked, so the settings have to be given before Start; 2000
    // becomes 1023 here.
    _settings.sampleNumber = std::clamp(_settings.sampleNumber, 0, MusicObserver::kNumberOfSamples - 1);
}

void SpectrumMover::Update() {
    // The observer may come later; until then the object stays at its start position.
    if (!_observer) _observer = MusicObserver::Instance();
    const float sample =
        _observer ? _observer->Samples()[static_cast<std::size_t>(_settings.sampleNumber)] : 0.0f;
    GetTransform().SetLocalPosition(_startPosition +
                                    platform::Vector3{0.0f, sample * _settings.strength, 0.0f});
}

}  // namespace game
