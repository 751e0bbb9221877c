#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
}

namespace game {

class PlayerColor;

/// The runner standing on the main menu: at creation it puts the character on its skateboard
/// on flat ground (grounded, a slope of 0.5, "SwitchToSkating"), applies the pose at once and
/// makes it red.
class MainMenuCharacterController : public platform::Component {
public:
    /// Scene references; set before the object wakes.
    void SetParts(PlayerColor* playerColor, platform::Animator* animator);

    void Awake() override;

private:
    platform::Ref<PlayerColor> _playerColor;
    platform::Ref<platform::Animator> _animator;
};

}  // namespace game
