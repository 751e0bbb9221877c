/*
 * Draws once in Start and uses that single result for both tag and material, so the two agree. The
 * setters must run before then, as nothing reads their values afterwards.
 */
#include "game/gameplay/RandomPlatformColor.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void RandomPlatformColor::SetPlatform(platform::GameObject* platformGO) { _platformGO = platformGO; }

void RandomPlatformColor::SetPlatformMeshRenderer(platform::MeshRenderer* renderer) {
    _platformMeshRenderer = renderer;
}

void RandomPlatformColor::Start() {
    const bool red = platform::Random::Range(0, 2) == 1;
    platform::GameObject& platformGO = _platformGO ? *_platformGO : GetGameObject();
    platformGO.SetTag(red ? _redGroundTag : _blueGroundTag);
    const auto& material = red ? _redMaterial : _blueMaterial;
    // Without a renderer or the chosen material the look stays unchanged, but the tag is already
    // set.
    if (platform::MeshRenderer* renderer = _platformMeshRenderer.Get(); renderer && material)
        renderer->SetSharedMaterial(material);
}

}  // namespace game
