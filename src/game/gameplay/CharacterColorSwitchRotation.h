#pragma once

#include "game/gameplay/PlayerColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Spins the character a full turn about the vertical axis on every colour change, alternately
/// one way and the other: the target yaw toggles between 359.9 and 0.1 degrees and the yaw, read
/// back in [0, 360), eases towards it each frame.
class CharacterColorSwitchRotation : public platform::Component {
public:
    void SetPlayerColor(PlayerColor* playerColor) { _playerColor = playerColor; }
    void SetSmooth(float smooth) { _smooth = smooth; }
    /// Degrees.
    float TargetRotationY() const { return _targetRotationY; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override { _colorSubscription.Reset(); }

private:
    platform::Ref<PlayerColor> _playerColor;
    float _smooth = 8.0f;
    float _targetRotationY = 0.0f;
    platform::EventSubscription _colorSubscription;
};

}  // namespace game
