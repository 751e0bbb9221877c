/*
 * Stores a mesh's arrays and keeps them consistent with the vertex count. Vertices come first: the
 * other setters check their input against the current vertices before copying. An accepted change
 * raises _version, while a refused one returns before touching any state. Changes of vertices or
 * bounds also go through BoundsChanged, which tells holders of cached bounds to refresh.
 */
#include "platform/render/Mesh.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {
template <typename T>
void CopyInto(std::vector<T>& target, std::span<const T> source) {
    // Assigning reuses the existing capacity when it suffices. The source must not be a view of
    // the target itself.
    target.assign(source.begin(), source.end());
}
}  // namespace

bool Mesh::FitsVertices(std::size_t count, const char* what) const {
    // An empty array is accepted at any vertex count, which is how a caller removes normals, uvs
    // or colours.
    if (count == 0 || count == _vertices.size()) return true;
    Log::Error("[Mesh] " + _name + ": " + std::to_string(count) + " " + what + " for " +
               std::to_string(_vertices.size()) + " vertices; refused");
    return false;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
    const bool resized = vertices.size() != _vertices.size();
    CopyInto(_vertices, vertices);
    if (resized) {
        // The new vertices are already stored, so these sizes compare with the new count. With an
        // unchanged count the old arrays stay, even if the shape differs.
        if (!_normals.empty() && _normals.size() != _vertices.size()) _normals.clear();
        if (!_uvs.empty() && _uvs.size() != _vertices.size()) _uvs.clear();
        if (!_colors.empty() && _colors.size() != _vertices.size()) _colors.clear();
        // One index past the end drops the whole list: going from 4 vertices to 3 with triangles 0
        // 1 2, 0 2 3 leaves no triangles.
        for (int index : _triangles)
            if (index >= static_cast<int>(_vertices.size())) {
                _triangles.clear();
                break;
            }
    }
    RecalculateBounds();
    ++_version;
}

void Mesh::SetNormals(std::span<const Vector3> normals) {
    if (!FitsVertices(normals.size(), "normals")) return;
    CopyInto(_normals, normals);
    ++_version;
}

void Mesh::SetUVs(std::span<const Vector2> uvs) {
    if (!FitsVertices(uvs.size(), "uvs")) return;
    CopyInto(_uvs, uvs);
    ++_version;
}

void Mesh::SetColors(std::span<const Color> colors) {
    if (!FitsVertices(colors.size(), "colours")) return;
    CopyInto(_colors, colors);
    ++_version;
}

void Mesh::SetTriangles(std::span<const int> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("[Mesh] " + _name + ": " + std::to_string(triangles.size()) +
                   " triangle indices are not a whole number of triangles; refused");
        return;
    }
    // All indices are checked before anything is copied, so a bad one late in the list cannot
    // leave half an update.
    for (int index : triangles)
        if (index < 0 || index >= static_cast<int>(_vertices.size())) {
            Log::Error("[Mesh] " + _name + ": triangle index " + std::to_string(index) +
                       " is out of range for " + std::to_string(_vertices.size()) + " vertices; refused");
            return;
        }
    CopyInto(_triangles, triangles);
    ++_version;
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _triangles.clear();
    _bounds = Bounds{};
    BoundsChanged();
    ++_version;
}

void Mesh::RecalculateBounds() {
    // Signalled ahead of the early return so that an emptied mesh counts too. The version is left
    // to the callers.
    BoundsChanged();
    if (_vertices.empty()) {
        _bounds = Bounds{};
        return;
    }
    // Starting from a vertex rather than zero keeps the origin out of the box when the mesh lies
    // away from it.
    Vector3 lo = _vertices.front(), hi = _vertices.front();
    for (const Vector3& v : _vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    _bounds.SetMinMax(lo, hi);
}

}  // namespace platform
