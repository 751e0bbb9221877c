/*
 * Offsets an object from its starting local position by a cosine of the runner's x progress. Each
 * frame's position is computed afresh from the stored start, so no error builds up and the
 * runner's x alone decides the pose.
 */
#include "game/gameplay/SinMove.h"

#include <cmath>
#include <numbers>

#include "game/flow/MainGameParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace game {

float SinMove::CosineFactor(float speed, float timingOffset, double progress) {
    // At speed 0.5 with no timing offset, a progress of 1 gives a phase of π and a factor of -1.
    const double phase = static_cast<double>(speed) * 2.0 * std::numbers::pi * progress +
                         static_cast<double>(timingOffset) * std::numbers::pi;
    return static_cast<float>(std::cos(phase));
}

void SinMove::SetPlayerTransform(platform::Transform* playerTransform) {
    // Passing null clears the runner, and `Start` then looks for the scene's one.
    _playerObject = playerTransform ? &playerTransform->GetGameObject() : nullptr;
}

void SinMove::Start() {
    _transform = &GetTransform();
    _startPos = _transform->LocalPosition();
    if (!_playerObject) {
        if (MainGameParts* parts = MainGameParts::Instance()) _playerObject = parts->PlayerObject();
    }
    if (!_playerObject)
        platform::Log::Warning("[SinMove] No runner in the scene; '" + GetGameObject().Name() +
                               "' stays in place");
}

void SinMove::LateUpdate() {
    platform::GameObject* player = _playerObject.Get();
    if (!player) return;
    // At zero progress and no timing offset the factor is 1, so the object sits at start plus
    // offset, not at the start itself.
    const float c = CosineFactor(
        _speed, _timingOffset,
        static_cast<double>(player->GetTransform().Position().x) - static_cast<double>(_startPos.x));
    _transform->SetLocalPosition(_startPos + _offset * c);
}

}  // namespace game
