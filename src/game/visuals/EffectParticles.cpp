/*
 * Turns a ParticleLook into a configured particle system on a new object. The main settings go in
 * first, then the optional over-life modules, then the material and sorting order; the caller gets
 * a reference to the system and does the emitting.
 */
#include "game/visuals/EffectParticles.h"

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace game {

platform::ParticleSystem& MakeEffectParticles(const std::string& name, const ParticleLook& look,
                                              platform::GameObject* parent) {
    platform::GameObject& object = platform::GameObject::Create(name, parent);
    platform::ParticleSystem& system = object.AddComponent<platform::ParticleSystem>();
    // The settings are edited in a local copy and take effect only through SetMain below.
    platform::ParticleSystem::MainSettings main = system.Main();
    main.maxParticles = look.maxParticles;
    main.simulationSpace = platform::ParticleSystem::SimulationSpaceEnum::World;
    main.playOnAwake = false;
    main.startSize = look.startSize;
    main.startLifetime = look.startLifetime;
    main.startSpeed = 0.0f;
    main.gravityModifier = look.gravityModifier;
    system.SetMain(main);
    system.SetEmissionEnabled(false);
    system.SetDamping(look.damping);
    if (look.colorOverLife) {
        platform::ParticleSystem::ColorOverLifetime color;
        color.enabled = true;
        color.color = look.color;
        system.SetColorOverLifetime(color);
    }
    // sizeKeyCount, not the array's length, says how many of the four slots are used, so it must
    // not exceed 4.
    if (look.sizeKeyCount > 0) {
        platform::ParticleSystem::SizeOverLifetime size;
        size.enabled = true;
        size.keys = look.sizeKeys;
        size.keyCount = look.sizeKeyCount;
        system.SetSizeOverLifetime(size);
    }
    platform::Material& material = system.GetMaterial();
    // Displacement wins when a look sets both it and additive; with neither set the particles are
    // plainly transparent.
    material.SetShaderName(look.displacement ? "Particles/Displacement"
                           : look.additive   ? "Particles/Additive"
                                             : "Particles/Transparent");
    material.SetColor(look.tint);
    material.SetFloat("_Shape", look.shape);
    system.SetSortingOrder(look.sortingOrder);
    return system;
}

}  // namespace game
