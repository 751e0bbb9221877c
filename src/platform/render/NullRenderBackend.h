#pragma once

#include <cstdint>

#include "platform/render/RenderBackend.h"

namespace platform {

/// Draws nothing; counts what it was asked to draw, so that headless runs and tests can see
/// the render step at work.
class NullRenderBackend : public RenderBackend {
public:
    struct Counts {
        int cameras = 0;
        int meshes = 0;
        int particleSystems = 0;
        int particles = 0;
        int triangles = 0;
        int blits = 0;
        int targetCameras = 0;      ///< cameras drawn into a texture
        int interfaceCommands = 0;  ///< draw commands of the interface
        int interfaceTriangles = 0;
    };

    /// With `skipsUnwatchedFrames`, the back end is headless: the render step draws nothing into it
    /// and skips frames in which nobody listens for visibility (what a headless run wants); without
    /// it, every frame is drawn and counted (what a test of the draws wants). The render module's
    /// own null back end skips.
    explicit NullRenderBackend(bool skipsUnwatchedFrames = false)
        : _skipsUnwatchedFrames(skipsUnwatchedFrames) {}

    bool IsHeadless() const override { return _skipsUnwatchedFrames; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginCamera(const Camera& camera, const Matrix4x4& viewProjection) override;
    void SetRenderTarget(RenderTexture* target) override { _target = target; }
    void DrawMesh(const Camera& camera, const Mesh& mesh, const Material* material,
                  const Matrix4x4& localToWorld, int sortingOrder = 0) override;
    void DrawParticles(const Camera& camera, std::span<const Particle> particles, const Material* material,
                       const Matrix4x4& simulationToWorld, int sortingOrder = 0) override;
    void Blit(RenderTexture* source, RenderTexture* destination, const Material* material, int pass) override;
    void EndCamera(const Camera& camera) override;
    void DrawInterface(const UIDrawList& list) override;
    void EndFrame() override;

    /// What the last finished frame drew.
    const Counts& LastFrame() const { return _last; }
    uint64_t FramesDrawn() const { return _frames; }
    int ScreenWidth() const { return _width; }
    int ScreenHeight() const { return _height; }

private:
    bool _skipsUnwatchedFrames = false;
    RenderTexture* _target = nullptr;
    Counts _current;
    Counts _last;
    uint64_t _frames = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace platform
