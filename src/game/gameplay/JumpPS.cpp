/*
 * Turns each jump event into one particle at the runner's position, through a subscription made in
 * Start and dropped in OnDestroy.
 */
#include "game/gameplay/JumpPS.h"

#include "game/gameplay/PlayerJump.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void JumpPS::Start() {
    _particleSystem = GetGameObject().GetComponent<platform::ParticleSystem>();
    PlayerJump* jump = _playerJump.Get();
    if (!jump) return;
    _jumpSubscription = jump->PlayerDidJumpEvent.Subscribe([this](int) {
        // Both references are fetched at each jump, and a null one skips the particle.
        platform::ParticleSystem* system = _particleSystem.Get();
        platform::Transform* player = _playerTransform.Get();
        if (!system || !player) return;
        system->GetTransform().SetPosition(player->Position());
        system->Emit(1);
    });
}

}  // namespace game
