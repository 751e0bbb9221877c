#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/gl/GlProgram.h"

namespace platform {

class GlText;

/// Draws the render step with OpenGL 3.3 core. Needs the context current on the calling thread
/// from construction to destruction (the window makes it).
///
/// Materials: the shader name picks the look: names containing "Unlit" skip lighting, all others
/// get one directional light, ambient light and a soft rim; a colour alpha below 1 (or a shader
/// name containing "Transparent") draws blended after the opaque draws of the camera, farthest
/// first. Parameters read: "_Color", "_EmissionColor", "_Pattern" (0 none, 1 diagonal stripes,
/// 2 dots, 3 chequers, drawn in the mesh's own units on the face's plane), "_PatternColor",
/// "_PatternScale" (repeats per unit), "_Cull" (0 draws both sides). Fog (when the material has
/// it) is linear in the distance from the camera with the global values "_FogColor",
/// "_FogStart", "_FogEnd"; the light comes from the globals "_LightDirection" (where the light
/// travels), "_LightColor" and "_AmbientColor". A camera that clears with its skybox draws a
/// vertical gradient from the globals "_SkyBottomColor" to "_SkyTopColor" (its background
/// colour when they are not set).
///
/// Meshes are uploaded once and again only when their version changes (dynamic meshes update
/// their buffers in place); particles are drawn as camera-facing soft quads in one instanced
/// draw per system. After the cameras, the screen overlay (`ScreenOverlay`) is drawn.
/// Allocation-free per frame once its caches and scratch buffers have grown.
class GlRenderBackend : public RenderBackend {
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void Prepare(const Mesh& mesh) override;
    void BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) override;
    void DrawMesh(const Camera& camera, const Mesh& mesh, const Material* material,
                  const Matrix4x4& localToWorld) override;
    void DrawParticles(const Camera& camera, std::span<const Particle> particles, const Material* material,
                       const Matrix4x4& simulationToWorld) override;
    void EndCamera(const Camera& camera) override;
    void EndFrame() override;

    /// Draw calls of the last finished frame (meshes, particle systems, overlay items).
    int LastDrawCalls() const { return _lastDrawCalls; }
    /// Meshes held on the GPU.
    std::size_t CachedMeshCount() const { return _meshes.size(); }

private:
    struct GpuMesh {
        uint64_t id = 0;
        uint64_t version = 0;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int vertexCapacity = 0;
        int indexCapacity = 0;
        int indexCount = 0;
        int lastUsedFrame = 0;
    };
    struct Deferred {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 localToWorld;
        std::span<const Particle> particles;
        float distance = 0.0f;
    };

    GpuMesh* Upload(const Mesh& mesh);
    void DrawMeshNow(const Mesh& mesh, const Material* material, const Matrix4x4& localToWorld);
    void DrawParticlesNow(std::span<const Particle> particles, const Material* material,
                          const Matrix4x4& simulationToWorld);
    void DrawSky(const Camera& camera);
    void DrawOverlay();
    void SetFrameUniforms(const GlProgram& program);
    void EvictUnusedMeshes();

    GlProgram _lit;
    GlProgram _particles;
    GlProgram _sky;
    GlProgram _flat;
    unsigned _emptyVao = 0;
    unsigned _quadVao = 0, _quadVbo = 0;
    unsigned _instanceVbo = 0;
    int _instanceCapacity = 0;
    unsigned _overlayVao = 0, _overlayVbo = 0;
    std::unique_ptr<GlText> _text;

    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    std::vector<float> _staging;    // scratch: interleaved vertices of an upload
    std::vector<float> _instances;  // scratch: particle instances of one draw
    std::vector<Deferred> _deferred;

    // This frame and camera.
    int _screenWidth = 0, _screenHeight = 0;
    int _frame = 0;
    int _drawCalls = 0, _lastDrawCalls = 0;
    Matrix4x4 _viewProjection;
    Vector3 _cameraPosition;
    Vector3 _cameraRight{1, 0, 0}, _cameraUp{0, 1, 0}, _cameraForward{0, 0, 1};
};

}  // namespace platform
