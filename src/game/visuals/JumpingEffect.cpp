/*
 * Subscribes to the runner's jump event and emits one motionless particle where the runner is at
 * that moment, its system and size chosen by the number of jumps before.
 */
#include "game/visuals/JumpingEffect.h"

#include "game/gameplay/PlayerJump.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void JumpingEffect::Awake() {
    PlayerJump* jump = _playerJump.Get();
    // The jump source has to be set before Awake, as nothing subscribes later.
    if (!jump) return;
    _jumpSubscription = jump->PlayerDidJumpEvent.Subscribe([this](int jumpsBefore) {
        platform::Transform* player = _playerTransform.Get();
        platform::ParticleSystem* system = jumpsBefore == 0 ? _jump0PS.Get() : _jump1PS.Get();
        if (!player || !system) return;
        platform::ParticleSystem::EmitParams params;
        params.position = player->Position();
        params.startSize = jumpsBefore == 0 ? _jump0ParticleSize : _jump1ParticleSize;
        params.startLifetime = _lifeTime;
        params.startColor = _color;
        params.velocity = platform::Vector3{};
        system->Emit(params, 1);
    });
}

}  // namespace game
