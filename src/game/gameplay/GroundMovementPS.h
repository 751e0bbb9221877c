#pragma once

#include "game/gameplay/GroundedCheck.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// Running dust: while the runner stands on ground less than 40 degrees from flat, one particle
/// per physics step just above the contact point. The particle system is on the same object.
class GroundMovementPS : public platform::Component {
public:
    void SetGroundCheck(GroundedCheck* groundCheck) { _groundCheck = groundCheck; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<GroundedCheck> _groundCheck;
    platform::Ref<platform::ParticleSystem> _particleSystem;
};

}  // namespace game
