#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace platform

namespace game {

/// Gives a platform red or blue, with equal chance, before its first frame: the matching ground
/// tag and material. Drawn from the application's seeded random source, so the colour is new on
/// every scene load (every attempt) and the same for the same seed and order of draws.
class RandomPlatformColor : public platform::Component {
public:
    /// The platform whose tag is set; defaults to this object.
    void SetPlatform(platform::GameObject* platformGO);
    /// The platform's renderer whose material is set; optional.
    void SetPlatformMeshRenderer(platform::MeshRenderer* renderer);
    void SetBlueMaterial(std::shared_ptr<platform::Material> material) {
        _blueMaterial = std::move(material);
    }
    void SetRedMaterial(std::shared_ptr<platform::Material> material) { _redMaterial = std::move(material); }
    void SetBlueGroundTag(std::string tag) { _blueGroundTag = std::move(tag); }
    void SetRedGroundTag(std::string tag) { _redGroundTag = std::move(tag); }

    void Start() override;

private:
    platform::Ref<platform::GameObject> _platformGO;
    platform::Ref<platform::MeshRenderer> _platformMeshRenderer;
    std::shared_ptr<platform::Material> _blueMaterial;
    std::shared_ptr<platform::Material> _redMaterial;
    std::string _blueGroundTag;
    std::string _redGroundTag;
};

}  // namespace game
