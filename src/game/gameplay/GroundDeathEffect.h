#pragma once

#include "game/gameplay/PlayerController.h"
#include "game/visuals/GroundHitDebrisManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// The burst where the runner dies: smoke, a ring of displaced air and a debris burst of the
/// runner's colour thrown hard (strength 7) out of the surface. The player controller calls it.
class GroundDeathEffect : public platform::Component, public GroundDeathPresenter {
public:
    void SetParts(GroundHitDebrisManager* debris, platform::ParticleSystem* displacement,
                  platform::ParticleSystem* smoke) {
        _groundHitDebrisManager = debris;
        _displacementPS = displacement;
        _smokePS = smoke;
    }

    void Present(QuillibarColor playerColor, platform::Vector3 pos, platform::Vector3 normal,
                 platform::Vector2 prevRigidbody2DVelocity) override;

private:
    platform::Ref<GroundHitDebrisManager> _groundHitDebrisManager;
    platform::Ref<platform::ParticleSystem> _displacementPS;
    platform::Ref<platform::ParticleSystem> _smokePS;
};

}  // namespace game
