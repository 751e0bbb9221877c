#pragma once

#include "platform/core/Object.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

/// Draws the mesh of the `MeshFilter` on the same object with the renderer's material, placed by
/// the object's transform. Without a filter or a mesh it draws nothing and is never visible. The
/// filter is found when the renderer wakes, or hands itself over when it wakes later.
class MeshRenderer : public Renderer {
public:
    void Awake() override;
    /// The filter whose mesh is drawn (called by a filter waking on the same object).
    void UseFilter(MeshFilter& filter) {
        _filter = &filter;
        GeometryChanged();
    }

    /// The local-to-world transform of the object.
    Matrix4x4 LocalToWorldMatrix() const;
    Bounds WorldBounds() const override;
    bool HasGeometry() const override;
    /// Only a dynamic mesh: any other changes with the transform or a mesh's shape.
    bool BoundsChangeEveryFrame() const override;
    void Draw(RenderBackend& backend, const Camera& camera) const override;
    void Prepare(RenderBackend& backend) const override;
    void WarmUp(RenderBackend& backend) const override;

private:
    const Mesh* FindMesh() const;

    Ref<MeshFilter> _filter;
};

}  // namespace platform
