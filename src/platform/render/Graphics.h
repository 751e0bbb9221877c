#pragma once

namespace platform {

class Material;
class RenderTexture;

/// Drawing a picture through a shader, for image effects during the render step.
namespace Graphics {
/// Draws `source` into `destination` (null: the screen rectangle of the camera whose effects run)
/// with the shader pass `pass` of `material`, or copies it when `material` is null. Outside the
/// render step it does nothing.
void Blit(RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
          int pass = 0);
}  // namespace Graphics

}  // namespace platform
