/*
 * Collects vertices, normals, colours and triangle indices for simple solids and turns them into a
 * mesh. The solids append to the same lists through AddVertex and Triangle, so several can be
 * added one after another and end up in one mesh. AddVertex hands out the indices that Triangle
 * then takes, so a corner must be added before a triangle uses it. Hard edges come from giving
 * neighbouring faces their own copies of a corner, and smooth surfaces from giving those copies
 * equal normals.
 */
#include "game/visuals/MeshBuilder.h"

#include <cmath>

namespace game {

using platform::Color;
using platform::Vector2;
using platform::Vector3;

// The three lists grow together, so one index is good for position, normal and colour.
int MeshBuilder::AddVertex(Vector3 p, Vector3 n, Color c) {
    _vertices.push_back(p);
    _normals.push_back(n);
    _colors.push_back(c);
    return static_cast<int>(_vertices.size()) - 1;
}

// Winds the triangle to face the given direction, so callers need not care about corner order. For
// a = (0,0,0), b = (1,0,0), c = (0,1,0) the cross product is +z; with a facing of -z the dot
// product is -1 and b and c are swapped.
void MeshBuilder::Triangle(int a, int b, int c, Vector3 facing) {
    // Front faces have cross(b - a, c - a) along their outward normal.
    const Vector3 n = Vector3::Cross(_vertices[b] - _vertices[a], _vertices[c] - _vertices[a]);
    if (Vector3::Dot(n, facing) < 0.0f) std::swap(b, c);
    _triangles.insert(_triangles.end(), {a, b, c});
}

// The normal comes from the corner order itself, so here the caller's order decides which side is
// the front.
void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    const int ia = AddVertex(a, n, color), ib = AddVertex(b, n, color), ic = AddVertex(c, n, color);
    Triangle(ia, ib, ic, n);
}

// The normal is taken from a, b and c alone, so d should lie in their plane. The quad is split
// along a-c.
void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color color) {
    Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    const int ia = AddVertex(a, n, color), ib = AddVertex(b, n, color), ic = AddVertex(c, n, color),
              id = AddVertex(d, n, color);
    Triangle(ia, ib, ic, n);
    Triangle(ia, ic, id, n);
}

void MeshBuilder::AddBox(Vector3 centre, Vector3 size, Color color, platform::Quaternion rotation) {
    const Vector3 h = size * 0.5f;
    // The signs pick a corner and the half size scales it before the rotation: a size of (2,1,1)
    // with signs (-1,1,-1) gives (-1,0.5,-0.5) from the centre.
    auto corner = [&](float sx, float sy, float sz) { return centre + rotation * Vector3{sx * h.x, sy * h.y, sz * h.z}; };
    struct Face {
        Vector3 normal;
        float s[4][3];
    };
    // The four corners of a face go around its edge, which lets 0-1-2 and 0-2-3 cover it. Six
    // faces with four corners of their own make 24 vertices.
    const Face faces[] = {
        {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
        {{0, 0, 1}, {{1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}}},
        {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
        {{0, -1, 0}, {{-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}}},
        {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
        {{-1, 0, 0}, {{-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}}},
    };
    for (const Face& f : faces) {
        const Vector3 n = rotation * f.normal;
        int index[4];
        for (int i = 0; i < 4; ++i) index[i] = AddVertex(corner(f.s[i][0], f.s[i][1], f.s[i][2]), n, color);
        Triangle(index[0], index[1], index[2], n);
        Triangle(index[0], index[2], index[3], n);
    }
}

// An outline of fewer than three points adds nothing. The depth must be positive, because the cap
// at zFront is taken to face -z and the other +z.
void MeshBuilder::AddPrism(const std::vector<Vector2>& outline, float zFront, float depth, Color color) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    const float zBack = zFront + depth;
    // Caps as fans (the outline is convex).
    for (float z : {zFront, zBack}) {
        // The exact comparison works because z is a copy of zFront in the first round.
        const Vector3 normal{0.0f, 0.0f, z == zFront ? -1.0f : 1.0f};
        const int first = AddVertex({outline[0].x, outline[0].y, z}, normal, color);
        int previous = AddVertex({outline[1].x, outline[1].y, z}, normal, color);
        // A fan from the first point makes n - 2 triangles: four points give 0-1-2 and 0-2-3.
        for (std::size_t i = 2; i < n; ++i) {
            const int next = AddVertex({outline[i].x, outline[i].y, z}, normal, color);
            Triangle(first, previous, next, normal);
            previous = next;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % n];
        // The edge turned by a quarter: from (0,0) to (1,0) it gives (0,-1), which points out of
        // an outline lying above that edge.
        const Vector3 normal = Vector3{b.y - a.y, a.x - b.x, 0.0f}.Normalized();  // outward for counter-clockwise
        const int i0 = AddVertex({a.x, a.y, zFront}, normal, color), i1 = AddVertex({b.x, b.y, zFront}, normal, color);
        const int i2 = AddVertex({b.x, b.y, zBack}, normal, color), i3 = AddVertex({a.x, a.y, zBack}, normal, color);
        Triangle(i0, i1, i2, normal);
        Triangle(i0, i2, i3, normal);
    }
}

// Lays a grid of (rings + 1) × (segments + 1) vertices from pole to pole, 273 with the defaults.
// The last column repeats the first in place, which closes the surface without wrapping indices.
void MeshBuilder::AddEllipsoid(Vector3 centre, Vector3 radii, Color color, int rings, int segments) {
    // Indices start after whatever the builder already holds.
    const int base = static_cast<int>(_vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = platform::Mathf::kPI * static_cast<float>(r) / rings;  // from the top
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * platform::Mathf::kPI * static_cast<float>(s) / segments;
            const Vector3 unit{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            const Vector3 p = centre + Vector3::Scale(unit, radii);
            // Dividing by the radii, which must not be zero, keeps the normal square to a
            // stretched surface. With radii (2,1,1), the direction (0.71,0.71,0) becomes about
            // (0.45,0.89,0), leaning towards the flatter side.
            const Vector3 n = Vector3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}.Normalized();
            AddVertex(p, n, color);
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const int a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            const Vector3 facing = _normals[a] + _normals[b] + _normals[c] + _normals[d];
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so the
            // triangle that would have no area is left out there.
            if (r > 0) Triangle(a, b, d, facing);
            if (r < rings - 1) Triangle(a, d, c, facing);
        }
}

// Needs at least three segments and a positive depth.
void MeshBuilder::AddCylinderZ(Vector3 centre, float radius, float depth, Color color, int segments) {
    std::vector<Vector2> outline;
    outline.reserve(static_cast<std::size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        const float a = 2.0f * platform::Mathf::kPI * static_cast<float>(s) / segments;
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    // Smooth sides: one normal per outline point rather than per face.
    const float zFront = centre.z - depth * 0.5f, zBack = centre.z + depth * 0.5f;
    for (float z : {zFront, zBack}) {
        const Vector3 normal{0.0f, 0.0f, z == zFront ? -1.0f : 1.0f};
        const int middle = AddVertex({centre.x, centre.y, z}, normal, color);
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the first.
            const Vector2 a = outline[s], b = outline[(s + 1) % segments];
            const int ia = AddVertex({a.x, a.y, z}, normal, color), ib = AddVertex({b.x, b.y, z}, normal, color);
            Triangle(middle, ia, ib, normal);
        }
    }
    for (int s = 0; s < segments; ++s) {
        const Vector2 a = outline[s], b = outline[(s + 1) % segments];
        // Normals point away from the axis, so neighbouring segments have equal ones at a shared
        // edge and shade smoothly. Their sum points straight out of the flat face between them,
        // which settles the winding.
        const Vector3 na = Vector3{a.x - centre.x, a.y - centre.y, 0.0f}.Normalized();
        const Vector3 nb = Vector3{b.x - centre.x, b.y - centre.y, 0.0f}.Normalized();
        const int i0 = AddVertex({a.x, a.y, zFront}, na, color), i1 = AddVertex({b.x, b.y, zFront}, nb, color);
        const int i2 = AddVertex({b.x, b.y, zBack}, nb, color), i3 = AddVertex({a.x, a.y, zBack}, na, color);
        Triangle(i0, i1, i2, na + nb);
        Triangle(i0, i2, i3, na + nb);
    }
}

void MeshBuilder::AddOctahedron(Vector3 centre, Vector3 radii, Color color) {
    const Vector3 top = centre + Vector3{0, radii.y, 0}, bottom = centre - Vector3{0, radii.y, 0};
    const Vector3 ring[4] = {centre + Vector3{radii.x, 0, 0}, centre + Vector3{0, 0, radii.z},
                             centre - Vector3{radii.x, 0, 0}, centre - Vector3{0, 0, radii.z}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 a = ring[i], b = ring[(i + 1) % 4];
        for (Vector3 tip : {top, bottom}) {
            // From the centre to the middle of the face; for radii of 1 the first face gives
            // (1/3,1/3,1/3). It serves as both the winding direction and, at unit length, the flat
            // normal.
            const Vector3 facing = (a + b + tip) * (1.0f / 3.0f) - centre;
            const Vector3 n = facing.Normalized();
            const int ia = AddVertex(a, n, color), ib = AddVertex(b, n, color), it = AddVertex(tip, n, color);
            Triangle(ia, ib, it, facing);
        }
    }
}

// Leaves the builder unchanged, so it can take more solids and be built again.
std::shared_ptr<platform::Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<platform::Mesh>(std::move(name));
    mesh->SetVertices(_vertices);
    mesh->SetNormals(_normals);
    mesh->SetColors(_colors);
    mesh->SetTriangles(_triangles);
    return mesh;
}

}  // namespace game
