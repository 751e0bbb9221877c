#pragma once

#include "game/gameplay/GroundedCheck.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

/// Weights the character's running layer (animator layer 1): full while the runner is grounded
/// on ground less than 30 degrees from flat (or with no normal) and moves forward faster than
/// 0.1 units per second, else off.
class PlayerMeshController : public platform::Component {
public:
    static constexpr int kRunningLayer = 1;

    void SetParts(GroundedCheck* groundCheck, platform::Rigidbody2D* body) {
        _groundCheck = groundCheck;
        _playerRigidBody = body;
    }

    void Awake() override;
    void Update() override;

private:
    platform::Ref<GroundedCheck> _groundCheck;
    platform::Ref<platform::Rigidbody2D> _playerRigidBody;
    platform::Ref<platform::Animator> _animator;
};

}  // namespace game
