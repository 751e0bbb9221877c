/*
 * Turns the two foot events of the object's animator into calls on this component; without an
 * animator it registers nothing.
 */
#include "game/gameplay/CharacterAnimEvents.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void CharacterAnimEvents::Awake() {
    platform::Animator* animator = GetGameObject().GetComponent<platform::Animator>();
    if (!animator) return;
    // The handlers hold a `Ref` instead of `this`, so a foot event arriving after the component is
    // destroyed does nothing.
    platform::Ref<CharacterAnimEvents> self(this);
    animator->AddEventHandler(kLeftFootEvent, [self] {
        if (CharacterAnimEvents* events = self.Get()) events->LeftFootDidTouchTheGround();
    });
    animator->AddEventHandler(kRightFootEvent, [self] {
        if (CharacterAnimEvents* events = self.Get()) events->RightFootDidTouchTheGround();
    });
}

}  // namespace game
