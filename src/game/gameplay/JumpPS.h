#pragma once

#include "game/gameplay/PlayerJump.h"
#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A puff at the runner on every jump: the particle system (on the same object) moves to the
/// runner and emits one particle with its own settings.
class JumpPS : public platform::Component {
public:
    void SetParts(PlayerJump* playerJump, platform::Transform* playerTransform) {
        _playerJump = playerJump;
        _playerTransform = playerTransform;
    }

    void Start() override;
    void OnDestroy() override { _jumpSubscription.Reset(); }

private:
    platform::Ref<PlayerJump> _playerJump;
    TransformRef _playerTransform;
    platform::Ref<platform::ParticleSystem> _particleSystem;
    platform::EventSubscription _jumpSubscription;
};

}  // namespace game
