/*
 * Looks up the shader property's id once in Start, then sends a new random vector under that id on
 * every Update.
 */
#include "game/flow/GlobalEffects.h"

#include "platform/core/Random.h"
#include "platform/render/Shader.h"

namespace game {

void GlobalEffects::Start() { _random01ID = platform::Shader::PropertyToID("_Random01"); }

void GlobalEffects::Update() {
    using platform::CosmeticRandom::Value;
    const float x = Value(), y = Value(), z = Value(), w = Value();
    platform::Shader::SetGlobalVector(_random01ID, {x, y, z, w});
}

}  // namespace game
