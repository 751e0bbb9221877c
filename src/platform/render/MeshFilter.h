#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Holds the mesh that the object's `MeshRenderer` draws (shared, may be null).
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace platform
