#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Texture;

/// Textures that materials name (their texture parameters hold names): the current
/// application's table from name to texture. Render textures are found by their own names
/// (`RenderTexture::Find`) and need no entry here. Main thread only.
namespace TextureLibrary {
/// Adds or replaces the texture of `name`; null removes it.
void Set(std::string name, std::shared_ptr<Texture> texture);
/// The texture of `name`, or null; allocates nothing.
Texture* Find(std::string_view name);
}  // namespace TextureLibrary

}  // namespace platform
