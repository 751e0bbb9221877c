#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Vector4.h"

namespace platform {

/// How a surface is drawn: a shader name and its named parameters (floats, colours, vectors and
/// texture names), plus the fog flag. Shared between renderers through `std::shared_ptr`; a
/// renderer's own instance (`Renderer::GetMaterial`) is a copy that only that renderer uses.
/// The main colour is the parameter "_Color" and the main texture "_MainTex".
///
/// Setting a parameter that already exists allocates nothing, so per-frame colour and value
/// changes are free; a new parameter name grows the table once.
class Material {
public:
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kMainTextureProperty = "_MainTex";

    /// A stable id for a property name (the same on every run).
    static constexpr int PropertyToID(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    explicit Material(std::string shaderName = "Standard", std::string name = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shaderName; }
    void SetShaderName(std::string shaderName);

    /// The main colour (white until set).
    Color GetColor() const { return GetColor(PropertyToID(kColorProperty)); }
    void SetColor(Color color) { SetColor(PropertyToID(kColorProperty), color); }
    /// The main texture's name (empty: none).
    const std::string& MainTexture() const { return GetTexture(PropertyToID(kMainTextureProperty)); }
    void SetMainTexture(std::string textureName) {
        SetTexture(PropertyToID(kMainTextureProperty), std::move(textureName));
    }

    // Named parameters. Reading one that was never set gives 0, white, zero or the empty name.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetColor(std::string_view name, Color color) { SetColor(PropertyToID(name), color); }
    void SetColor(int id, Color color);
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetVector(std::string_view name, Vector4 value) { SetVector(PropertyToID(name), value); }
    void SetVector(int id, Vector4 value);
    const std::string& GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    const std::string& GetTexture(int id) const;
    void SetTexture(std::string_view name, std::string textureName) {
        SetTexture(PropertyToID(name), std::move(textureName));
    }
    void SetTexture(int id, std::string textureName);
    /// Whether a parameter of any kind was set under this id.
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

    bool FogEnabled() const { return _fog; }
    void SetFogEnabled(bool enabled);

    /// Bumped by every change, so that a back end knows when to upload the parameters again.
    uint64_t Version() const { return _version; }

private:
    template <typename T>
    struct Entry {
        int id;
        T value;
    };

    std::string _name;
    std::string _shaderName;
    std::vector<Entry<float>> _floats;
    std::vector<Entry<Color>> _colors;
    std::vector<Entry<Vector4>> _vectors;
    std::vector<Entry<std::string>> _textures;
    bool _fog = true;
    uint64_t _version = 0;
};

}  // namespace platform
