#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// The character's running clip calls `LeftFootDidTouchTheGround` and
/// `RightFootDidTouchTheGround` as each foot lands; both raise `CharacterFootDidTouchGroundEvent`,
/// which the footsteps follow. At creation it registers both with the animator of its object.
class CharacterAnimEvents : public platform::Component {
public:
    static constexpr const char* kLeftFootEvent = "LeftFootDidTouchTheGround";
    static constexpr const char* kRightFootEvent = "RightFootDidTouchTheGround";

    platform::Event<> CharacterFootDidTouchGroundEvent;

    void LeftFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Invoke(); }
    void RightFootDidTouchTheGround() { CharacterFootDidTouchGroundEvent.Invoke(); }

    void Awake() override;
};

}  // namespace game
