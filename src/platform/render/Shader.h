#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Vector4.h"

namespace platform {

/// Shader values shared by every material of the current application (a material's own value of
/// the same name wins). Screen effects set them each frame; setting an existing one allocates
/// nothing. Back ends read them through `Globals()`.
namespace Shader {
inline constexpr int PropertyToID(std::string_view name) { return Material::PropertyToID(name); }
void SetGlobalFloat(std::string_view name, float value);
void SetGlobalFloat(int id, float value);
float GetGlobalFloat(std::string_view name);
float GetGlobalFloat(int id);
void SetGlobalColor(std::string_view name, Color color);
void SetGlobalColor(int id, Color color);
Color GetGlobalColor(int id);
void SetGlobalVector(std::string_view name, Vector4 value);
void SetGlobalVector(int id, Vector4 value);
Vector4 GetGlobalVector(int id);
void SetGlobalTexture(std::string_view name, std::string textureName);
/// The global values, kept as the parameters of one material.
const Material& Globals();
}  // namespace Shader

}  // namespace platform
