/*
 * Eases the object's local yaw each frame towards a target that every colour change flips to the
 * other end of the turn.
 */
#include "game/gameplay/CharacterColorSwitchRotation.h"

#include "game/gameplay/PlayerColor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void CharacterColorSwitchRotation::Awake() {
    if (PlayerColor* color = _playerColor.Get())
        _colorSubscription = color->PlayerColorDidChangeEvent.Subscribe(
            [this](QuillibarColor, bool) { _targetRotationY = _targetRotationY < 180.0f ? 359.9f : 0.1f; });
}

void CharacterColorSwitchRotation::Update() {
    platform::Transform& t = GetTransform();
    platform::Vector3 euler = t.LocalEulerAngles();
    euler.y += (_targetRotationY - euler.y) * platform::Mathf::Clamp01(platform::Time::DeltaTime() * _smooth);
    t.SetLocalEulerAngles(euler);
}

}  // namespace game
