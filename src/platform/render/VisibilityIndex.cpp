#include "platform/render/VisibilityIndex.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/render/Frustum.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

namespace {

bool IsFinite(const Bounds& b) {
    return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
           std::isfinite(b.extents.x) && std::isfinite(b.extents.y) && std::isfinite(b.extents.z);
}

b2AABB XYBox(const Bounds& b, float room = 0.0f) {
    b2AABB box;
    box.lowerBound.Set(b.center.x - b.extents.x - room, b.center.y - b.extents.y - room);
    box.upperBound.Set(b.center.x + b.extents.x + room, b.center.y + b.extents.y + room);
    return box;
}

// A half-space n·p + w ≥ 0, in double so that nearly parallel planes still meet well.
struct HalfSpace {
    double x, y, z, w;
    double At(double px, double py, double pz) const { return x * px + y * py + z * pz + w; }
};

// The point on all three planes, if they meet in one.
bool Meet(const HalfSpace& a, const HalfSpace& b, const HalfSpace& c, double p[3]) {
    // Cramer's rule on the rows (a, b, c) · p = -(wa, wb, wc).
    const double bc0 = b.y * c.z - b.z * c.y, bc1 = b.z * c.x - b.x * c.z, bc2 = b.x * c.y - b.y * c.x;
    const double det = a.x * bc0 + a.y * bc1 + a.z * bc2;
    if (std::fabs(det) < 1e-12) return false;
    const double ca0 = c.y * a.z - c.z * a.y, ca1 = c.z * a.x - c.x * a.z, ca2 = c.x * a.y - c.y * a.x;
    const double ab0 = a.y * b.z - a.z * b.y, ab1 = a.z * b.x - a.x * b.z, ab2 = a.x * b.y - a.y * b.x;
    const double inv = -1.0 / det;
    p[0] = (a.w * bc0 + b.w * ca0 + c.w * ab0) * inv;
    p[1] = (a.w * bc1 + b.w * ca1 + c.w * ab1) * inv;
    p[2] = (a.w * bc2 + b.w * ca2 + c.w * ab2) * inv;
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// Whether the view volume reaches without end along x, where no box of vertices could bound it
// (along y and z the span of the tree's boxes bounds it).
bool EndlessAlongX(const HalfSpace* planes, int count) {
    bool towardsPlus = true, towardsMinus = true;
    for (int i = 0; i < count; ++i) {
        towardsPlus = towardsPlus && planes[i].x >= 0.0;
        towardsMinus = towardsMinus && planes[i].x <= 0.0;
    }
    return towardsPlus || towardsMinus;
}

struct Collector {
    const b2DynamicTree* tree;
    std::vector<Renderer*>* out;
    bool QueryCallback(int32 proxy) {
        Renderer* renderer = static_cast<Renderer*>(tree->GetUserData(proxy));
        if (out->size() == out->capacity()) out->reserve(out->size() * 2 + 64);
        out->push_back(renderer);
        return true;
    }
};

}  // namespace

void VisibilityIndex::Add(Renderer& renderer) {
    ++_capacity;
    if (_moved.capacity() < _capacity) _moved.reserve(_capacity * 2);
    if (_unindexed.capacity() < _capacity) _unindexed.reserve(_capacity * 2);
    MarkMoved(renderer);
}

void VisibilityIndex::Remove(Renderer& renderer) {
    TakeOutOfTree(renderer);
    TakeOutOfUnindexed(renderer);
    if (renderer._queuedForBounds) {
        renderer._queuedForBounds = false;
        std::erase(_moved, &renderer);
    }
    if (_capacity > 0) --_capacity;
}

void VisibilityIndex::MarkMoved(Renderer& renderer) {
    if (renderer._queuedForBounds) return;
    renderer._queuedForBounds = true;
    _moved.push_back(&renderer);
}

void VisibilityIndex::TakeOutOfTree(Renderer& renderer) {
    if (renderer._proxy < 0) return;
    _tree.DestroyProxy(renderer._proxy);
    renderer._proxy = -1;
    --_indexedCount;
}

void VisibilityIndex::TakeOutOfUnindexed(Renderer& renderer) {
    if (!renderer._unindexed) return;
    renderer._unindexed = false;
    std::erase(_unindexed, &renderer);
}

void VisibilityIndex::Place(Renderer& renderer) {
    renderer._boundsEveryFrame = renderer.BoundsChangeEveryFrame();
    renderer._drawable = renderer.HasGeometry();
    if (renderer._drawable) renderer._frameBounds = renderer.WorldBounds();
    const Bounds& b = renderer._frameBounds;
    const bool inTree = renderer._drawable && !renderer._boundsEveryFrame && IsFinite(b) &&
                        b.extents.x <= kMaxTreeExtent && b.extents.y <= kMaxTreeExtent &&
                        b.extents.z <= kMaxTreeExtent;
    if (!inTree) {
        TakeOutOfTree(renderer);
        if (renderer._boundsEveryFrame || renderer._drawable) {
            if (!renderer._unindexed) {
                renderer._unindexed = true;
                _unindexed.push_back(&renderer);
            }
        } else {
            TakeOutOfUnindexed(renderer);
        }
        return;
    }
    TakeOutOfUnindexed(renderer);
    if (!_spanSet) {
        _spanSet = true;
        _centreMin = _centreMax = b.center;
    }
    _centreMin = {std::min(_centreMin.x, b.center.x), std::min(_centreMin.y, b.center.y),
                  std::min(_centreMin.z, b.center.z)};
    _centreMax = {std::max(_centreMax.x, b.center.x), std::max(_centreMax.y, b.center.y),
                  std::max(_centreMax.z, b.center.z)};
    _largestExtents = {std::max(_largestExtents.x, b.extents.x), std::max(_largestExtents.y, b.extents.y),
                       std::max(_largestExtents.z, b.extents.z)};
    if (renderer._proxy < 0) {
        renderer._proxy = _tree.CreateProxy(XYBox(b, kRoom), &renderer);
        ++_indexedCount;
        return;
    }
    // The tree keeps a roomier box, so that something moving a little each frame (or turning in
    // place) is moved in the tree only now and then; a box grown far beyond its renderer is
    // made tight again.
    const b2AABB& held = _tree.GetFatAABB(renderer._proxy);
    if (held.Contains(XYBox(b)) && XYBox(b, 2.0f * kRoom).Contains(held)) return;
    _tree.MoveProxy(renderer._proxy, XYBox(b, kRoom), b2Vec2_zero);
}

void VisibilityIndex::Refresh(const std::vector<Renderer*>& all) {
    const uint64_t epoch = Mesh::ShapeEpoch();
    if (epoch != _meshEpoch) {
        _meshEpoch = epoch;
        for (Renderer* renderer : all) MarkMoved(*renderer);
    }
    for (Renderer* renderer : _moved) {
        renderer->_queuedForBounds = false;
        Place(*renderer);
    }
    _moved.clear();
    for (Renderer* renderer : _unindexed)
        if (renderer->_boundsEveryFrame) {
            renderer->_drawable = renderer->HasGeometry();
            if (renderer->_drawable) renderer->_frameBounds = renderer->WorldBounds();
        }
}

bool VisibilityIndex::Footprint(const Frustum& frustum, b2AABB& region) const {
    // The plane test accepts a box when, for every plane, its corner furthest along the normal is
    // inside: n·c + |n|·e + w ≥ 0. With every half-size e at most the largest in the tree, the
    // centre c lies in the volume whose planes are pushed out by |n|·largest, within the span of
    // the tree's centres in y and z. The corners of that volume bound it.
    constexpr int kCount = 10;
    HalfSpace planes[kCount];
    const Vector3& e = _largestExtents;
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = frustum.Plane(i);
        planes[i] = {
            p.x, p.y, p.z,
            static_cast<double>(p.w) + std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z};
    }
    planes[6] = {0.0, 0.0, 1.0, -static_cast<double>(_centreMin.z)};
    planes[7] = {0.0, 0.0, -1.0, static_cast<double>(_centreMax.z)};
    planes[8] = {0.0, 1.0, 0.0, -static_cast<double>(_centreMin.y)};
    planes[9] = {0.0, -1.0, 0.0, static_cast<double>(_centreMax.y)};
    if (EndlessAlongX(planes, 6)) return false;

    double lo[2] = {DBL_MAX, DBL_MAX}, hi[2] = {-DBL_MAX, -DBL_MAX};
    bool any = false;
    for (int a = 0; a < kCount; ++a)
        for (int b = a + 1; b < kCount; ++b)
            for (int c = b + 1; c < kCount; ++c) {
                double p[3];
                if (!Meet(planes[a], planes[b], planes[c], p)) continue;
                const double tolerance = 1e-6 * (1.0 + std::fabs(p[0]) + std::fabs(p[1]) + std::fabs(p[2]));
                bool inside = true;
                for (int i = 0; i < kCount && inside; ++i)
                    inside = planes[i].At(p[0], p[1], p[2]) >= -tolerance;
                if (!inside) continue;
                any = true;
                for (int axis = 0; axis < 2; ++axis) {
                    lo[axis] = std::min(lo[axis], p[axis]);
                    hi[axis] = std::max(hi[axis], p[axis]);
                }
            }
    if (!any) return false;
    // Room for the plane test's float rounding, which may accept a box a hair outside.
    const double margin =
        0.01 + 1e-4 * std::max({std::fabs(lo[0]), std::fabs(lo[1]), std::fabs(hi[0]), std::fabs(hi[1])});
    region.lowerBound.Set(static_cast<float>(lo[0] - margin), static_cast<float>(lo[1] - margin));
    region.upperBound.Set(static_cast<float>(hi[0] + margin), static_cast<float>(hi[1] + margin));
    return true;
}

void VisibilityIndex::Gather(const Frustum& frustum, std::vector<Renderer*>& out, float widen) const {
    for (Renderer* renderer : _unindexed)
        if (renderer->_drawable) {
            if (out.size() == out.capacity()) out.reserve(out.size() * 2 + 64);
            out.push_back(renderer);
        }
    if (_indexedCount == 0) return;
    b2AABB region;
    if (!Footprint(frustum, region)) {
        // Nothing to bound the search with: every box in the tree is a candidate.
        region.lowerBound.Set(-FLT_MAX, -FLT_MAX);
        region.upperBound.Set(FLT_MAX, FLT_MAX);
    } else if (widen > 0.0f) {
        const b2Vec2 grow = widen * (region.upperBound - region.lowerBound);
        region.lowerBound -= grow;
        region.upperBound += grow;
    }
    Collector collector{&_tree, &out};
    _tree.Query(&collector, region);
}

}  // namespace platform
