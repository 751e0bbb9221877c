/*
 * Connects an object's mesh, material and transform to the render back end. Awake or UseFilter
 * stores the filter, and the other methods reach the mesh through FindMesh at each call, so a mesh
 * swapped on the filter is picked up without further notice. The world matrix is likewise rebuilt
 * from the transform on demand.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderBackend.h"

namespace platform {

void MeshRenderer::Awake() {
    // Finding no filter leaves _filter as it is; a filter that wakes later supplies itself.
    if (MeshFilter* filter = GetGameObject().GetComponent<MeshFilter>()) _filter = filter;
}

const Mesh* MeshRenderer::FindMesh() const {
    const MeshFilter* filter = _filter.Get();
    return filter ? filter->GetMesh().get() : nullptr;
}

Matrix4x4 MeshRenderer::LocalToWorldMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale());
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* mesh = FindMesh();
    // Without a mesh the bounds shrink to a zero-sized box at the object's position.
    if (!mesh) return Bounds{GetTransform().Position(), Vector3{}};
    return mesh->GetBounds().Transformed(LocalToWorldMatrix());
}

bool MeshRenderer::HasGeometry() const {
    const Mesh* mesh = FindMesh();
    return mesh && mesh->VertexCount() > 0;
}

bool MeshRenderer::BoundsChangeEveryFrame() const {
    const Mesh* mesh = FindMesh();
    return mesh && mesh->IsDynamic();
}

void MeshRenderer::Draw(RenderBackend& backend, const Camera& camera) const {
    if (const Mesh* mesh = FindMesh())
        backend.DrawMesh(camera, *mesh, ActiveMaterial(), LocalToWorldMatrix(), SortingOrder());
}

void MeshRenderer::Prepare(RenderBackend& backend) const {
    if (const Mesh* mesh = FindMesh()) backend.Prepare(*mesh);
}

void MeshRenderer::WarmUp(RenderBackend& backend) const { backend.WarmUpMesh(ActiveMaterial()); }

}  // namespace platform
