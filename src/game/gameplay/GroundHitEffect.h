#pragma once

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// Smoke and debris where the runner lands: hit = the speed into the surface (at most 6); 2 smoke
/// puffs for a soft landing up to 6 from a hit of 3.5, and a debris burst of the runner's colour.
class GroundHitEffect : public platform::Component {
public:
    void SetParts(PlayerColor* playerColor, GroundedCheck* groundedCheck, platform::ParticleSystem* smoke,
                  GroundHitDebrisManager* debris) {
        _playerColor = playerColor;
        _groundedCheck = groundedCheck;
        _smokePS = smoke;
        _groundHitDebrisManager = debris;
    }

    /// Smoke puffs for a landing of that hit strength.
    static int SmokeCount(float hit);

    void Awake() override;
    void OnDestroy() override { _groundSubscription.Reset(); }

private:
    platform::Ref<PlayerColor> _playerColor;
    platform::Ref<GroundedCheck> _groundedCheck;
    platform::Ref<platform::ParticleSystem> _smokePS;
    platform::Ref<GroundHitDebrisManager> _groundHitDebrisManager;
    platform::EventSubscription _groundSubscription;
};

}  // namespace game
