#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Holds the mesh that the object's `MeshRenderer` draws (shared, may be null). When it wakes it
/// hands itself to a renderer already on the object, so neither looks the other up per frame.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        _mesh = std::move(mesh);
        Mesh::BumpShapeEpoch();  // the renderer's kept bounds no longer hold
    }

    void Awake() override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace platform
