#pragma once

#include <span>

#include "platform/render/Matrix4x4.h"
#include "platform/render/Particle.h"

namespace platform {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class UIDrawList;

/// What turns the render step into pixels (OpenGL) or into nothing (the null back end of headless
/// runs). The render module calls it once per frame: `BeginFrame`, then for each camera in depth
/// order `SetRenderTarget`, `BeginCamera`, the draws of the renderers that camera sees,
/// `EndCamera`, and, for a camera with image effects, `BeginImageEffects`, the effects' `Blit`s
/// and `EndImageEffects`; then the interface (`DrawInterface`) and `EndFrame`. A camera rendered on demand
/// (into a texture) runs the same camera sequence between two cameras. References passed in are valid only
/// during the call. A back end never calls game code.
///
/// Draws carry the renderer's sorting order: transparent draws go after the opaque ones of the
/// camera, lower sorting orders first, then farthest first.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// True for a back end that shows nothing and need not see any draw: the render step then
    /// only finds what the cameras see, and skips a frame in which no component listens for
    /// visibility reports.
    virtual bool IsHeadless() const { return false; }

    /// The screen in pixels for this frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    /// Called every frame for the mesh of every enabled renderer, seen or not, so that a back end
    /// can keep what it holds for it ready (a mesh coming into view then costs no upload).
    virtual void Prepare(const Mesh& /*mesh*/) {}
    /// Where the next camera draws: a texture, or null for the screen.
    virtual void SetRenderTarget(RenderTexture* /*target*/) {}
    virtual void BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) = 0;
    /// `material` may be null (draw with a default look); `localToWorld` places the mesh.
    virtual void DrawMesh(const Camera& camera, const Mesh& mesh, const Material* material,
                          const Matrix4x4& localToWorld, int sortingOrder = 0) = 0;
    /// Live particles in their system's simulation space; `simulationToWorld` places them.
    virtual void DrawParticles(const Camera& camera, std::span<const Particle> particles,
                               const Material* material, const Matrix4x4& simulationToWorld,
                               int sortingOrder = 0) = 0;
    virtual void EndCamera(const Camera& camera) = 0;

    /// The image effects of `camera` start from `source`, the picture it just drew (with its
    /// depth); every pass of the chain can read that original picture and its depth. With
    /// `carryDepth`, passes drawn into the camera's own target (its target texture, or the
    /// screen) also write the original depth there, so that the camera can draw on over them.
    virtual void BeginImageEffects(const Camera& /*camera*/, RenderTexture& /*source*/,
                                   bool /*carryDepth*/ = false) {}
    /// Draws `source` into `destination` (null: the camera's rectangle of the screen) through
    /// `material`'s shader pass `pass`, or copies it when `material` is null.
    virtual void Blit(RenderTexture* /*source*/, RenderTexture* /*destination*/, const Material* /*material*/,
                      int /*pass*/) {}
    virtual void EndImageEffects(const Camera& /*camera*/) {}
    /// After image effects that ran between the opaque and the transparent draws: the camera
    /// draws on over `picture`, their result, with its own viewport and depth; `EndCamera` then
    /// draws the rest. `picture` is a texture of the size of the picture the camera drew, or the
    /// camera's own target (its target texture, null for the screen) when the effects drew there
    /// with `carryDepth`.
    virtual void ResumeCamera(const Camera& /*camera*/, RenderTexture* /*picture*/) {}
    /// Warming up, before the cameras of a frame: between `BeginWarmUp` and `EndWarmUp` the
    /// renderers of the loaded scenes (active or not) hand over their materials, and the back end
    /// draws each once, out of sight, in every state a camera may draw it in (solid, blended over,
    /// added), into the kinds of picture cameras draw into. A renderer that builds its programs
    /// for each such state on first use (Mesa's software one) then does so here and not in the
    /// middle of play.
    virtual void BeginWarmUp() {}
    virtual void WarmUpMesh(const Material* /*material*/) {}
    virtual void WarmUpParticles(const Material* /*material*/) {}
    virtual void EndWarmUp() {}
    /// The interface over the cameras' picture: after the last camera, before `EndFrame`.
    virtual void DrawInterface(const UIDrawList& /*list*/) {}
    virtual void EndFrame() = 0;
};

}  // namespace platform
