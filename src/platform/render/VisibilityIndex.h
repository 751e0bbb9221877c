#pragma once

#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <vector>

#include "platform/render/Bounds.h"

namespace platform {

class Frustum;
class Renderer;

/// The enabled renderers' world bounds, kept so that finding what a camera may see costs in
/// proportion to what lies near its view rather than to the whole scene. Private to the render
/// module.
///
/// Bounds that follow the transform and the mesh are cached and kept, by their x and y grown by
/// `kRoom`, in a Box2D dynamic tree (searches then test the cached bounds themselves); a renderer's cache is
/// refreshed when its transform chain was changed, and every cache when a mesh's shape changed
/// (`Mesh::ShapeEpoch`). Renderers whose bounds change every frame (particles, dynamic meshes), and those too
/// large or not finite to be worth a place in the tree, are refreshed every frame and offered to every
/// camera.
class VisibilityIndex {
public:
    /// Boxes with a half-size above this (world units, on any axis) are not kept in the tree.
    static constexpr float kMaxTreeExtent = 32.0f;
    /// How far (world units) a renderer's bounds may move before its place in the tree is.
    static constexpr float kRoom = 1.0f;

    /// A renderer was enabled: its bounds are taken at the next refresh.
    void Add(Renderer& renderer);
    /// A renderer was disabled.
    void Remove(Renderer& renderer);
    /// The renderer's transform chain changed; allocates nothing.
    void MarkMoved(Renderer& renderer);

    /// Brings every renderer's `_drawable` and `_frameBounds` up to date. `all` is the registry's
    /// list of enabled renderers (walked only after a mesh changed shape).
    void Refresh(const std::vector<Renderer*>& all);

    /// Appends every drawable renderer whose bounds may meet the view volume, in no particular
    /// order: at least every one that `Frustum::Intersects` accepts. With `widen` above 0 the
    /// region searched is that many times its own size larger on each side (for what is about to
    /// come into view).
    void Gather(const Frustum& frustum, std::vector<Renderer*>& out, float widen = 0.0f) const;

    /// Renderers offered to every camera (for tests and benchmarks).
    std::size_t UnindexedCount() const { return _unindexed.size(); }
    std::size_t IndexedCount() const { return _indexedCount; }

private:
    void Place(Renderer& renderer);
    void TakeOutOfTree(Renderer& renderer);
    void TakeOutOfUnindexed(Renderer& renderer);
    /// The x and y range that holds the centre of every tree box the plane test can accept.
    bool Footprint(const Frustum& frustum, b2AABB& region) const;

    b2DynamicTree _tree;
    std::size_t _indexedCount = 0;
    std::vector<Renderer*> _moved;      // queued for a refresh; capacity kept at the renderer count
    std::vector<Renderer*> _unindexed;  // refreshed every frame, offered to every camera
    // What the tree's boxes span, grown as boxes come in (never shrunk, which only widens searches).
    bool _spanSet = false;
    Vector3 _centreMin, _centreMax;
    Vector3 _largestExtents;
    uint64_t _meshEpoch = 0;
    std::size_t _capacity = 0;
};

}  // namespace platform
