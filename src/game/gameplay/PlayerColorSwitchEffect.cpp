/*
 * Listens for colour changes and answers each one not flagged as initial with a single particle at
 * the body's position. The colour reference must be set before waking, because the subscription is
 * attempted once there; the particle system and the body are looked up again at every event.
 */
#include "game/gameplay/PlayerColorSwitchEffect.h"

#include "game/gameplay/PlayerColor.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void PlayerColorSwitchEffect::Awake() {
    PlayerColor* color = _playerColor.Get();
    if (!color) return;
    _colorSubscription =
        color->PlayerColorDidChangeEvent.Subscribe([this](QuillibarColor, bool initialChange) {
            if (initialChange) return;
            platform::ParticleSystem* system = _switchPS.Get();
            platform::Rigidbody2D* body = _playerRigidbody2D.Get();
            if (!system || !body) return;
            platform::ParticleSystem::EmitParams params;
            const platform::Vector2 p = body->Position();
            // A body moving at (10, 5) gives the particle (9, 4.5).
            const platform::Vector2 v = body->Velocity() * 0.9f;
            params.position = platform::Vector3{p.x, p.y, 0.0f};
            params.velocity = platform::Vector3{v.x, v.y, 0.0f};
            params.startSize = _size;
            params.startLifetime = _lifeTime;
            params.startColor = _color;
            system->Emit(params, 1);
        });
}

}  // namespace game
