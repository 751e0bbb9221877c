#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace game {

/// Puts meshes together from simple solids in local units (x right, y up, z away from the
/// camera). Every triangle is wound so that its front faces the normal it is given, which is how
/// the renderer culls; faces are flat-shaded unless a solid says otherwise. Vertex colours tint
/// the material's colour per part, so one mesh and one material can draw a two-tone object.
class MeshBuilder {
public:
    void AddTriangle(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, platform::Color color);
    /// A flat quad a-b-c-d (in order around its edge).
    void AddQuad(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, platform::Vector3 d,
                 platform::Color color);
    /// A box of `size` around `centre`, turned by `rotation`.
    void AddBox(platform::Vector3 centre, platform::Vector3 size, platform::Color color,
                platform::Quaternion rotation = platform::Quaternion::Identity());
    /// A prism of depth `depth` (along z) over a convex outline in the xy plane (counter-clockwise).
    void AddPrism(const std::vector<platform::Vector2>& outline, float zFront, float depth, platform::Color color);
    /// A smooth ellipsoid.
    void AddEllipsoid(platform::Vector3 centre, platform::Vector3 radii, platform::Color color, int rings = 12,
                      int segments = 20);
    /// A cylinder along z (a disc facing the camera when thin), with flat caps.
    void AddCylinderZ(platform::Vector3 centre, float radius, float depth, platform::Color color, int segments = 24);
    /// An octahedron with its points along the axes.
    void AddOctahedron(platform::Vector3 centre, platform::Vector3 radii, platform::Color color);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    std::shared_ptr<platform::Mesh> Build(std::string name) const;

private:
    int AddVertex(platform::Vector3 p, platform::Vector3 n, platform::Color c);
    void Triangle(int a, int b, int c, platform::Vector3 facing);

    std::vector<platform::Vector3> _vertices;
    std::vector<platform::Vector3> _normals;
    std::vector<platform::Color> _colors;
    std::vector<int> _triangles;
};

}  // namespace game
