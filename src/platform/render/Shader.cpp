/*
 * Forwards the global shader values to one Material in the current application's registry. The
 * setters and getters share it through Values, which looks it up on each call, so values set under
 * one application do not show in another.
 */
#include "platform/render/Shader.h"

#include "platform/render/RenderRegistry.h"

namespace platform {

namespace Shader {

namespace {
Material& Values() { return RenderRegistry::Current().globals; }
}  // namespace

void SetGlobalFloat(std::string_view name, float value) { Values().SetFloat(name, value); }
void SetGlobalFloat(int id, float value) { Values().SetFloat(id, value); }
float GetGlobalFloat(std::string_view name) { return Values().GetFloat(name); }
float GetGlobalFloat(int id) { return Values().GetFloat(id); }
void SetGlobalColor(std::string_view name, Color color) { Values().SetColor(name, color); }
void SetGlobalColor(int id, Color color) { Values().SetColor(id, color); }
Color GetGlobalColor(int id) { return Values().GetColor(id); }
void SetGlobalVector(std::string_view name, Vector4 value) { Values().SetVector(name, value); }
void SetGlobalVector(int id, Vector4 value) { Values().SetVector(id, value); }
Vector4 GetGlobalVector(int id) { return Values().GetVector(id); }
void SetGlobalTexture(std::string_view name, std::string textureName) {
    Values().SetTexture(name, std::move(textureName));
}
// The reference is to the live material, so later sets show through it; after a change of
// application it has to be fetched again.
const Material& Globals() { return Values(); }

}  // namespace Shader

}  // namespace platform
