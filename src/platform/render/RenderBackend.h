#pragma once

#include <span>

#include "platform/render/Matrix4x4.h"
#include "platform/render/Particle.h"

namespace platform {

class Camera;
class Material;
class Mesh;

/// What turns the render step into pixels (OpenGL) or into nothing (the null back end of headless
/// runs). The render module calls it once per frame: `BeginFrame`, then for each camera in depth
/// order `BeginCamera`, the draws of the renderers that camera sees, `EndCamera`; then `EndFrame`.
/// References passed in are valid only during the call. A back end never calls game code.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// The screen in pixels for this frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    /// Called every frame for the mesh of every enabled renderer, seen or not, so that a back end
    /// can keep what it holds for it ready (a mesh coming into view then costs no upload).
    virtual void Prepare(const Mesh& /*mesh*/) {}
    virtual void BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) = 0;
    /// `material` may be null (draw with a default look); `localToWorld` places the mesh.
    virtual void DrawMesh(const Camera& camera, const Mesh& mesh, const Material* material,
                          const Matrix4x4& localToWorld) = 0;
    /// Live particles in their system's simulation space; `simulationToWorld` places them.
    virtual void DrawParticles(const Camera& camera, std::span<const Particle> particles,
                               const Material* material, const Matrix4x4& simulationToWorld) = 0;
    virtual void EndCamera(const Camera& camera) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace platform
