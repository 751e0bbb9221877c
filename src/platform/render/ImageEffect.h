#pragma once

#include "platform/core/Component.h"

namespace platform {

class Camera;
class RenderTexture;

/// A full-screen pass on a camera's picture. Every enabled image effect on a camera's object
/// takes part, in the order of the object's components: the camera then draws into a temporary
/// texture (with depth), and each effect turns its `source` into `destination` (null for the last
/// one: the camera's target, or the screen), usually with `Graphics::Blit`. An effect that draws
/// nothing into `destination` leaves it undefined.
///
/// Derived classes that override `OnEnable` or `OnDisable` must call the base version.
class ImageEffect : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Called before the camera draws.
    virtual void OnPreRender(Camera& /*camera*/) {}
    /// True for an effect that works on solid surfaces only (a depth of field, which reads the
    /// depth that transparent draws leave out): it runs after the camera's opaque draws, before
    /// its transparent ones, and writes back into the camera's picture. Such effects run first,
    /// in their order; the others follow on the finished picture.
    virtual bool OpaqueOnly() const { return false; }
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace platform
