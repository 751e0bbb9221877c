#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace platform {

/// Geometry in local units: vertices with optional normals, uvs and colours (one per vertex), and
/// a list of triangles (three vertex indices each). Owned through `std::shared_ptr` by whoever
/// made it and shared with the `MeshFilter`s that show it.
///
/// Setting an array copies it into the mesh's own storage; an array of the same length as before
/// reuses that storage, so a dynamic mesh rewritten every frame allocates nothing. Arrays that do
/// not fit the vertex count, and triangles with indices out of range, are refused with an error
/// and leave the mesh as it was.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// Replaces the vertices and recalculates the bounds. When the vertex count changes, the
    /// per-vertex arrays and triangles that no longer fit are cleared.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);
    void SetTriangles(std::span<const int> triangles);
    /// Removes everything.
    void Clear();

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& UVs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<int>& Triangles() const { return _triangles; }
    int VertexCount() const { return static_cast<int>(_vertices.size()); }

    /// Marks the mesh as rewritten often, so that a back end keeps it in memory it can update.
    void MarkDynamic() {
        _dynamic = true;
        BumpShapeEpoch();  // whoever kept its bounds takes them every frame from now on
    }
    bool IsDynamic() const { return _dynamic; }

    /// Local bounds: recalculated when vertices are set, or set directly (kept until the next
    /// `SetVertices` or `RecalculateBounds`).
    const Bounds& GetBounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) {
        _bounds = bounds;
        BoundsChanged();
    }
    void RecalculateBounds();

    /// Bumped whenever a mesh that is not dynamic changes its bounds or vertices (on any thread),
    /// and when a filter is given another mesh: a holder of cached bounds refreshes them when it
    /// moves on. Dynamic meshes do not bump it; whoever draws one takes its bounds every frame.
    static uint64_t ShapeEpoch() { return ShapeEpochCounter().load(std::memory_order_relaxed); }
    static void BumpShapeEpoch() { ShapeEpochCounter().fetch_add(1, std::memory_order_relaxed); }

    /// Bumped by every change, so that a back end knows when to upload again.
    uint64_t Version() const { return _version; }
    /// Different for every mesh made in this process, so that a back end's cache keyed by address
    /// can tell a new mesh from a freed one that lived at the same address.
    uint64_t Id() const { return _id; }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    static std::atomic<uint64_t>& ShapeEpochCounter() {
        static std::atomic<uint64_t> epoch{0};
        return epoch;
    }
    void BoundsChanged() {
        if (!_dynamic) BumpShapeEpoch();
    }
    bool FitsVertices(std::size_t count, const char* what) const;

    std::string _name;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
    Bounds _bounds;
    bool _dynamic = false;
    uint64_t _version = 0;
    uint64_t _id = NextId();
};

}  // namespace platform
