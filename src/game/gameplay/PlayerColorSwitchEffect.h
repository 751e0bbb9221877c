#pragma once

#include "game/gameplay/PlayerColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// A burst at the runner on every colour switch made by the player (not on a colour set directly,
/// as at the start or a respawn), carried along at 0.9 × the runner's velocity.
class PlayerColorSwitchEffect : public platform::Component {
public:
    void SetParts(PlayerColor* playerColor, platform::ParticleSystem* switchSystem,
                  platform::Rigidbody2D* body) {
        _playerColor = playerColor;
        _switchPS = switchSystem;
        _playerRigidbody2D = body;
    }
    void SetSize(float size) { _size = size; }
    void SetLifeTime(float seconds) { _lifeTime = seconds; }
    void SetColor(platform::Color color) { _color = color; }

    void Awake() override;
    void OnDestroy() override { _colorSubscription.Reset(); }

private:
    platform::Ref<PlayerColor> _playerColor;
    platform::Ref<platform::ParticleSystem> _switchPS;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    float _size = 3.0f;
    float _lifeTime = 0.5f;
    platform::Color _color{1.0f, 1.0f, 1.0f, 0.6f};
    platform::EventSubscription _colorSubscription;
};

}  // namespace game
