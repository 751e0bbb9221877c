#pragma once

#include "game/gameplay/LateColorSwitchBoost.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// Sparkles on a late colour switch kick: for `_duration` seconds of physics time, on every third
/// physics step from the kick's, one particle ahead of the runner (its velocity × `_offsetXMul`)
/// flying off in a random direction.
class LateColorSwitchBoostEffect : public platform::Component {
public:
    void SetParts(platform::ParticleSystem* system, LateColorSwitchBoost* boost,
                  platform::Rigidbody2D* body) {
        _particleSystem = system;
        _lateColorSwitchBoost = boost;
        _playerRigidbody2D = body;
    }

    void Awake() override;
    void OnDestroy() override { _boostSubscription.Reset(); }

private:
    platform::Routine Sparkle();

    platform::Ref<platform::ParticleSystem> _particleSystem;
    platform::Ref<LateColorSwitchBoost> _lateColorSwitchBoost;
    platform::Ref<platform::Rigidbody2D> _playerRigidbody2D;
    float _size = 4.0f;
    float _lifeTime = 0.8f;
    float _offsetXMul = 0.1f;
    float _duration = 0.2f;
    platform::EventSubscription _boostSubscription;
};

}  // namespace game
