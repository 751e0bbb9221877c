/*
 * Picks the sky texture, fog and water tint that match the level's environment. Each picker reads
 * CurrentEnvironment when it starts and uses Index to find its slot in a four-entry table, then
 * writes the result to a material or to global shader values.
 */
#include "game/visuals/EnvironmentPickers.h"

#include "platform/render/Shader.h"

namespace game {

namespace {
std::size_t Index(EnvironmentManager::EnvironmentTypeEnum environment) {
    const auto i = static_cast<std::size_t>(environment);
    // A value outside the four-entry tables falls back to slot 0 instead of reading past the end.
    return i < 4 ? i : 0;
}
constexpr int kTintColorId = platform::Material::PropertyToID("_TintColor");
}  // namespace

EnvironmentManager::EnvironmentTypeEnum CurrentEnvironment() {
    const EnvironmentManager* environment = EnvironmentManager::Instance();
    return environment ? environment->EnvironmentType() : EnvironmentManager::EnvironmentTypeEnum::Ocean;
}

void SkyPicker::Start() {
    platform::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    renderer->GetMaterial().SetMainTexture(_skyTextures[Index(CurrentEnvironment())]);
}

void CustomFog::SetSettings(const Settings& settings) {
    _settings = settings;
    // Before Start the settings are only stored, and Start applies them; later changes take effect
    // at once.
    if (HasStarted()) Apply();
}

void CustomFog::Apply() const {
    const platform::Color c = _settings.fogColors[Index(CurrentEnvironment())];
    // Exposure scales red, green and blue only; alpha passes through unchanged.
    const float e = _settings.fogExposure;
    platform::Shader::SetGlobalColor("_FogColor", {c.r * e, c.g * e, c.b * e, c.a});
    platform::Shader::SetGlobalFloat("_FogStart", _settings.fogStart);
    platform::Shader::SetGlobalFloat("_FogEnd", _settings.fogEnd);
}

void ReflectionColorPicker::SetWaterColor(EnvironmentManager::EnvironmentTypeEnum environment,
                                          platform::Color color) {
    _waterColors[Index(environment)] = color;
    _hasColor[Index(environment)] = true;
}

void ReflectionColorPicker::Start() {
    platform::Material* material = _waterMaterial.get();
    if (!material) return;
    platform::Color tint = _defaultWaterColor;
    // CurrentEnvironment reports Ocean when there is no manager, so without this check the ocean's
    // colour would replace the default.
    if (EnvironmentManager::Instance()) {
        const std::size_t i = Index(CurrentEnvironment());
        if (_hasColor[i]) tint = _waterColors[i];
    }
    material->SetColor(kTintColorId, tint);
}

}  // namespace game
