#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Gradient.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace game {

/// How an effect's particle system looks. Every effect system simulates in world space, emits
/// only when asked and starts with an empty pool of `maxParticles`.
struct ParticleLook {
    int maxParticles = 64;
    /// The particle shape of the renderer ("_Shape": 0 dot, 1 ring, 2 smoke, 3 spark, 4 chip, 5 square).
    float shape = 0.0f;
    bool additive = false;
    /// A lens that bends the picture behind it (the camera's solid picture, "_ScreenTex") instead
    /// of drawing the shape; where there is no such picture it draws the shape.
    bool displacement = false;
    platform::Color tint = platform::Color::White();
    float startSize = 1.0f;
    float startLifetime = 1.0f;
    float gravityModifier = 0.0f;
    float damping = 0.0f;
    /// Over the particle's life; without keys the particle fades out as it ages.
    bool colorOverLife = false;
    platform::Gradient color;
    /// Size factor keys (age, factor); `sizeKeys` 0 keeps the start size.
    std::array<platform::Vector2, 4> sizeKeys{};
    int sizeKeyCount = 0;
    int sortingOrder = 0;
};

/// Makes an effect's particle system on a new object `name` (a root object of the scene being
/// built, or a child of `parent`).
platform::ParticleSystem& MakeEffectParticles(const std::string& name, const ParticleLook& look,
                                              platform::GameObject* parent = nullptr);

}  // namespace game
