#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"

namespace game {

/// Lets particle systems emit only while its object is seen: emission off when it wakes, on
/// when a renderer of its object becomes visible, off when it becomes invisible. Live particles
/// finish their lives either way.
class EnableEmmisionOnVisible : public platform::Component {
public:
    void SetParticleSystems(std::vector<platform::Ref<platform::ParticleSystem>> systems) {
        _particleSystems = std::move(systems);
    }

    void Awake() override { SetAll(false); }
    void OnBecameVisible() override { SetAll(true); }
    void OnBecameInvisible() override { SetAll(false); }

private:
    void SetAll(bool enabled) {
        for (const auto& system : _particleSystems)
            if (platform::ParticleSystem* s = system.Get()) s->SetEmissionEnabled(enabled);
    }

    std::vector<platform::Ref<platform::ParticleSystem>> _particleSystems;
};

}  // namespace game
