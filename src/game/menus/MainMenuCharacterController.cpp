/*
 * Puts a menu character into a fixed skating pose and colours it red, once, when it wakes; a part
 * that is absent is skipped.
 */
#include "game/menus/MainMenuCharacterController.h"

#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/PlayerColor.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace game {

void MainMenuCharacterController::SetParts(PlayerColor* playerColor, platform::Animator* animator) {
    _playerColor = playerColor;
    _animator = animator;
}

void MainMenuCharacterController::Awake() {
    if (platform::Animator* animator = _animator.Get()) {
        animator->SetBool(CharacterAnimsController::kFloorGrounded, true);
        animator->SetFloat(CharacterAnimsController::kSkateAngle, 0.5f);
        animator->SetTrigger(CharacterAnimsController::kSwitchToSkating);
        // A step of zero seconds makes the animator take in the parameters now, without advancing
        // time.
        animator->Update(0.0f);
    }
    if (PlayerColor* color = _playerColor.Get()) color->SetColor(QuillibarColor::Red);
}

}  // namespace game
