#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/flow/EnvironmentManager.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace game {

/// Values chosen by the level's environment (ocean when the scene has no environment manager),
/// in the order of `EnvironmentManager::EnvironmentTypeEnum`.
template <typename T>
using PerEnvironment = std::array<T, 4>;

/// The environment of the current level, or `Ocean` without an environment manager.
EnvironmentManager::EnvironmentTypeEnum CurrentEnvironment();

/// Puts the environment's sky texture on the sky mesh's material before the first frame.
class SkyPicker : public platform::Component {
public:
    /// Texture names (see `platform::TextureLibrary`).
    void SetSkyTextures(PerEnvironment<std::string> textures) { _skyTextures = std::move(textures); }
    void SetMeshRenderer(platform::MeshRenderer* renderer) { _meshRenderer = renderer; }

    void Start() override;

private:
    PerEnvironment<std::string> _skyTextures;
    platform::Ref<platform::MeshRenderer> _meshRenderer;
};

/// The fog of the environment: the global shader values "_FogColor" (the environment's colour ×
/// `_fogExposure`), "_FogStart" and "_FogEnd" (world units from the camera), before the first
/// frame and whenever the settings change.
class CustomFog : public platform::Component {
public:
    struct Settings {
        PerEnvironment<platform::Color> fogColors{platform::Color::White(), platform::Color::White(),
                                                  platform::Color::White(), platform::Color::White()};
        float fogExposure = 1.0f;
        float fogStart = 0.0f;
        float fogEnd = 50.0f;
    };
    void SetSettings(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    void Start() override { Apply(); }
    void Apply() const;

private:
    Settings _settings;
};

/// The tint of the water ("_TintColor" of its material) for the environment. Every environment
/// has its own (the default colour where none is set), so a shared material never keeps the tint
/// of the level before; without an environment manager, the default colour.
class ReflectionColorPicker : public platform::Component {
public:
    void SetWaterMaterial(std::shared_ptr<platform::Material> material) {
        _waterMaterial = std::move(material);
    }
    void SetDefaultWaterColor(platform::Color color) { _defaultWaterColor = color; }
    /// A colour per environment; unset ones take the default colour.
    void SetWaterColor(EnvironmentManager::EnvironmentTypeEnum environment, platform::Color color);

    void Start() override;

private:
    std::shared_ptr<platform::Material> _waterMaterial;
    platform::Color _defaultWaterColor = platform::Color::White();
    PerEnvironment<platform::Color> _waterColors{};
    PerEnvironment<bool> _hasColor{};
};

}  // namespace game
