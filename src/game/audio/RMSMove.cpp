/*
 * Start records the rest position and draws a strength for this object. Update then places the
 * object from that rest position each time, so lifts never add up.
 */
#include "game/audio/RMSMove.h"

#include <algorithm>

#include "game/audio/MusicObserver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RMSMove::Start() {
    _startPosition = GetTransform().LocalPosition();
    _observer = MusicObserver::Instance();
    // A base of 1 with a random strength of 0.4 gives 0.8 to 1.2.
    _strength = _settings.strengthBase + platform::CosmeticRandom::Range(-_settings.randomStrength * 0.5f,
                                                                         _settings.randomStrength * 0.5f);
    // std::clamp in Update requires its lower bound not to exceed the upper.
    if (_settings.min > _settings.max) std::swap(_settings.min, _settings.max);
    // Rests until OnBecameVisible enables it.
    if (GetGameObject().GetComponent<platform::MeshRenderer>()) SetEnabled(false);
}

void RMSMove::Update() {
    // The observer may come later than this scene's objects; look again until it is there.
    if (!_observer) _observer = MusicObserver::Instance();
    const float rms = _observer ? _observer->FilteredRMS() : 0.0f;
    const float lift = std::clamp((rms + _settings.offset) * _strength, _settings.min, _settings.max);
    GetTransform().SetLocalPosition(_startPosition + platform::Vector3{0.0f, lift, 0.0f});
}

}  // namespace game
