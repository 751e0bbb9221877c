#pragma once

#include "platform/core/Object.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace platform {

/// Draws the mesh of the `MeshFilter` on the same object with the renderer's material, placed by
/// the object's transform. Without a filter or a mesh it draws nothing and is never visible.
class MeshRenderer : public Renderer {
public:
    /// The local-to-world transform of the object.
    Matrix4x4 LocalToWorldMatrix() const;
    Bounds WorldBounds() const override;
    bool HasGeometry() const override;
    void Draw(RenderBackend& backend, const Camera& camera) const override;
    void Prepare(RenderBackend& backend) const override;

private:
    const Mesh* FindMesh() const;

    mutable Ref<MeshFilter> _filter;  // found on first use
};

}  // namespace platform
