#pragma once

#include "game/gameplay/PlayerJump.h"
#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A burst at the runner on every jump: one particle into the ground jump's system for the first
/// jump, into the air jump's system for the second.
class JumpingEffect : public platform::Component {
public:
    void SetParts(platform::ParticleSystem* jump0, platform::ParticleSystem* jump1, PlayerJump* playerJump,
                  platform::Transform* playerTransform) {
        _jump0PS = jump0;
        _jump1PS = jump1;
        _playerJump = playerJump;
        _playerTransform = playerTransform;
    }
    void SetLook(float jump0Size, float jump1Size, float lifeTime, platform::Color color) {
        _jump0ParticleSize = jump0Size;
        _jump1ParticleSize = jump1Size;
        _lifeTime = lifeTime;
        _color = color;
    }

    void Awake() override;
    void OnDestroy() override { _jumpSubscription.Reset(); }

private:
    platform::Ref<platform::ParticleSystem> _jump0PS, _jump1PS;
    platform::Ref<PlayerJump> _playerJump;
    TransformRef _playerTransform;
    float _jump0ParticleSize = 1.0f;
    float _jump1ParticleSize = 1.0f;
    float _lifeTime = 1.0f;
    platform::Color _color = platform::Color::White();
    platform::EventSubscription _jumpSubscription;
};

}  // namespace game
