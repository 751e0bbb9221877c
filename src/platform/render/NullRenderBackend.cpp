/*
 * Tallies render calls without drawing. Counts build up in _current between BeginFrame and
 * EndFrame, which copies them to _last, so readers see a complete frame even while the next is
 * under way.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/Mesh.h"
#include "platform/render/UIDrawList.h"

namespace platform {

void NullRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    // Only the counts restart here; the render target carries over from the previous frame.
    _current = Counts{};
    _width = screenWidth;
    _height = screenHeight;
}

void NullRenderBackend::BeginCamera(const Camera&, const Matrix4x4&) {
    ++_current.cameras;
    // The target is read at this moment, so SetRenderTarget must come before BeginCamera for the
    // camera to count as drawn into a texture.
    if (_target) ++_current.targetCameras;
}

void NullRenderBackend::DrawMesh(const Camera&, const Mesh& mesh, const Material*, const Matrix4x4&, int) {
    ++_current.meshes;
    // Three indices make one triangle.
    _current.triangles += static_cast<int>(mesh.Triangles().size() / 3);
}

void NullRenderBackend::DrawParticles(const Camera&, std::span<const Particle> particles, const Material*,
                                      const Matrix4x4&, int) {
    ++_current.particleSystems;
    _current.particles += static_cast<int>(particles.size());
}

void NullRenderBackend::EndCamera(const Camera&) {}

void NullRenderBackend::Blit(RenderTexture*, RenderTexture*, const Material*, int) { ++_current.blits; }

void NullRenderBackend::EndFrame() {
    _last = _current;
    ++_frames;
}

}  // namespace platform

namespace platform {

void NullRenderBackend::DrawInterface(const UIDrawList& list) {
    _current.interfaceCommands += static_cast<int>(list.Commands().size());
    _current.interfaceTriangles += static_cast<int>(list.TriangleCount());
}

}  // namespace platform
