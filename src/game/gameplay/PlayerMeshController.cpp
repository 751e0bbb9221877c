/*
 * Each frame turns one animator layer fully on or off from the ground check and the body's
 * velocity. Until the animator, ground check and body are all present, the weight stays as it was.
 */
#include "game/gameplay/PlayerMeshController.h"

#include "game/gameplay/GroundedCheck.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void PlayerMeshController::Awake() { _animator = GetGameObject().GetComponent<platform::Animator>(); }

void PlayerMeshController::Update() {
    platform::Animator* animator = _animator.Get();
    GroundedCheck* ground = _groundCheck.Get();
    platform::Rigidbody2D* body = _playerRigidBody.Get();
    if (!animator || !ground || !body) return;
    bool running = false;
    if (ground->IsGrounded() && body->Velocity().x > 0.1f) {
        const platform::Vector2 normal = ground->GroundNormal();
        // A zero normal has no angle to measure, so it is tested first and counts as flat.
        running = normal.SqrMagnitude() == 0.0f || platform::Vector2::Angle(normal, {0.0f, 1.0f}) < 30.0f;
    }
    animator->SetLayerWeight(kRunningLayer, running ? 1.0f : 0.0f);
}

}  // namespace game
