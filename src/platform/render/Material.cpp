/*
 * Stores shader properties in four lists by value type, each searched linearly by integer id. A
 * setter overwrites the entry or appends a new one, and a getter falls back to a default when the
 * id was never set. Each setter here also raises the version, even when the value stays the same.
 */
#include "platform/render/Material.h"

#include <utility>

namespace platform {

namespace {

template <typename Entries>
auto* Find(Entries& entries, int id) {
    for (auto& entry : entries)
        if (entry.id == id) return &entry;
    // The cast gives both returns the same pointer type, as `auto*` requires; `decltype` doesn't
    // evaluate `entries[0]`, so an empty list is fine.
    return static_cast<decltype(&entries[0])>(nullptr);
}

// `GetTexture` returns a reference, so its fallback must outlive the call.
const std::string kNoTexture;

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : _name(std::move(name)), _shaderName(std::move(shaderName)) {}

void Material::SetShaderName(std::string shaderName) {
    _shaderName = std::move(shaderName);
    ++_version;
}

float Material::GetFloat(int id) const {
    const auto* e = Find(_floats, id);
    return e ? e->value : 0.0f;
}

void Material::SetFloat(int id, float value) {
    if (auto* e = Find(_floats, id))
        e->value = value;
    else
        _floats.push_back({id, value});
    ++_version;
}

Color Material::GetColor(int id) const {
    const auto* e = Find(_colors, id);
    return e ? e->value : Color::White();
}

void Material::SetColor(int id, Color color) {
    if (auto* e = Find(_colors, id))
        e->value = color;
    else
        _colors.push_back({id, color});
    ++_version;
}

Vector4 Material::GetVector(int id) const {
    const auto* e = Find(_vectors, id);
    return e ? e->value : Vector4{};
}

void Material::SetVector(int id, Vector4 value) {
    if (auto* e = Find(_vectors, id))
        e->value = value;
    else
        _vectors.push_back({id, value});
    ++_version;
}

// The reference may point into the list, so copy the string if a `SetTexture` call can follow
// while it is in use.
const std::string& Material::GetTexture(int id) const {
    const auto* e = Find(_textures, id);
    return e ? e->value : kNoTexture;
}

void Material::SetTexture(int id, std::string textureName) {
    if (auto* e = Find(_textures, id))
        e->value = std::move(textureName);
    else
        _textures.push_back({id, std::move(textureName)});
    ++_version;
}

// Tells a property set to its default value from one never set, which the getters can't.
bool Material::HasProperty(int id) const {
    return Find(_floats, id) || Find(_colors, id) || Find(_vectors, id) || Find(_textures, id);
}

void Material::SetFogEnabled(bool enabled) {
    _fog = enabled;
    ++_version;
}

}  // namespace platform
