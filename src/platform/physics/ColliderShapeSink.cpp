/*
 * Turns circles, segments and polygons given in an object's own space into Box2D fixtures on one
 * body. Point and Length carry the input into body space, where sizes are checked against small
 * limits before Box2D sees them. A polygon is welded, wound counter-clockwise and, if convex,
 * handed on whole; otherwise it is cut into triangles, or replaced by its convex hull when cutting
 * fails. These pieces end in AddConvexInBodySpace, which splits whatever exceeds Box2D's vertex
 * limit. Every fixture is created in AddShape, which also appends it to the caller's list.
 */
#include "platform/physics/ColliderShapeSink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/B2Convert.h"

namespace platform {

namespace {
// Box2D welds polygon points closer than half its linear slop; we weld the same way first so
// that it never finds fewer than three points.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Smallest accepted area in body space, after scaling; checked for the whole hull and again for
// each piece cut from it.
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

// Positive when the path o, a, b turns left (counter-clockwise), zero when the three points lie on
// one line.
float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); }

// Shoelace formula: positive for counter-clockwise points, negative for clockwise ones. The unit
// square from (0,0) counter-clockwise sums to 2 and gives 1.
float SignedArea(const b2Vec2* p, int n) {
    float area = 0.0f;
    for (int i = 0; i < n; ++i) area += b2Cross(p[i], p[(i + 1) % n]);
    return 0.5f * area;
}

// Andrew's monotone chain, counter-clockwise, collinear points dropped. `points` is sorted in
// place; `hull` needs room for 2 × count points. Returns the hull's size.
int ConvexHull(b2Vec2* points, int count, b2Vec2* hull) {
    // Both passes below rely on this order: by x, then by y among equal x.
    std::sort(points, points + count,
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (count < 3) {
        std::copy(points, points + count, hull);
        return count;
    }
    int k = 0;
    // The lower chain, left to right: a point that would make a right turn or a straight line is
    // popped before the next is added.
    for (int i = 0; i < count; ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain, right to left. The bound t keeps this pass from popping points of the
    // finished lower chain.
    for (int i = count - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
        hull[k++] = points[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry is dropped: a square
    // leaves k at 5 and returns 4.
    return k - 1;
}

// Drops points within the weld distance of the previous kept one (and the last of the first).
int WeldConsecutive(b2Vec2* points, int count) {
    int kept = 0;
    // Compacts in place, which is sound because kept never exceeds i.
    for (int i = 0; i < count; ++i)
        if (kept == 0 || b2DistanceSquared(points[kept - 1], points[i]) > kWeldDistance * kWeldDistance)
            points[kept++] = points[i];
    while (kept > 1 && b2DistanceSquared(points[0], points[kept - 1]) <= kWeldDistance * kWeldDistance)
        --kept;
    return kept;
}

// The test is strict: a corner on a straight line fails too, so such a polygon goes through
// triangulation.
bool IsConvexCounterClockwise(const b2Vec2* p, int n) {
    for (int i = 0; i < n; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0.0f) return false;
    return true;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool PointInTriangle(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon; false when no ear is found (the polygon
// crosses itself).
bool Triangulate(const std::vector<b2Vec2>& polygon, std::vector<std::array<b2Vec2, 3>>& triangles) {
    // Corners still to be clipped, as indices into `polygon`. Clipping shrinks only this list, so
    // the references a, b and c below stay valid.
    std::vector<int> index(polygon.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
    while (index.size() > 3) {
        bool clipped = false;
        const std::size_t n = index.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const b2Vec2& a = polygon[static_cast<std::size_t>(index[(i + n - 1) % n])];
            const b2Vec2& b = polygon[static_cast<std::size_t>(index[i])];
            const b2Vec2& c = polygon[static_cast<std::size_t>(index[(i + 1) % n])];
            if (Cross(a, b, c) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                // The ear's own corners would count as inside and must be left out.
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (PointInTriangle(polygon[static_cast<std::size_t>(index[j])], a, b, c)) empty = false;
            }
            if (!empty) continue;
            triangles.push_back({a, b, c});
            // Each pass removes one corner, so five corners give two clipped ears plus the final
            // triangle: three in all.
            index.erase(index.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return false;
    }
    triangles.push_back({polygon[static_cast<std::size_t>(index[0])],
                         polygon[static_cast<std::size_t>(index[1])],
                         polygon[static_cast<std::size_t>(index[2])]});
    return true;
}
}  // namespace

// Keeps references to the body and the fixture list and only a view of the name, so all three must
// outlive the sink.
ColliderShapeSink::ColliderShapeSink(b2Body& body, const b2Transform& objectToBody, Vector2 scale,
                                     Vector2 offset, const b2FixtureDef& fixtureDef,
                                     std::vector<b2Fixture*>& fixtures, std::string_view ownerName)
    : _body(body),
      _objectToBody(objectToBody),
      _scale(scale),
      _offset(offset),
      _fixtureDef(fixtureDef),
      _fixtures(fixtures),
      _ownerName(ownerName) {}

b2Vec2 ColliderShapeSink::Point(Vector2 local) const {
    // The offset is added before scaling, so it grows with the object: x = 1 with offset 0.5 and
    // scale 2 gives 3, which the pose then moves.
    b2Vec2 scaled((local.x + _offset.x) * _scale.x, (local.y + _offset.y) * _scale.y);
    return b2Mul(_objectToBody, scaled);
}

float ColliderShapeSink::Length(float length) const {
    // One factor for both axes keeps circles round under uneven scale: scale (2, -3) turns a
    // radius of 0.5 into 1.5.
    return length * std::max(std::fabs(_scale.x), std::fabs(_scale.y));
}

Vector2 ColliderShapeSink::AbsScale() const { return {std::fabs(_scale.x), std::fabs(_scale.y)}; }

void ColliderShapeSink::Warn(std::string_view what) const {
    Log::Warning("Collider on '" + std::string(_ownerName) + "' has no Box2D shape: " + std::string(what));
}

void ColliderShapeSink::AddShape(const b2Shape& shape) {
    b2FixtureDef def = _fixtureDef;
    // CreateFixture clones the shape, so callers may pass one that lives on their stack.
    def.shape = &shape;
    _fixtures.push_back(_body.CreateFixture(&def));
    ++_added;
}

void ColliderShapeSink::AddCircle(Vector2 localCenter, float radius) {
    float r = Length(radius);
    // Written as a negated comparison so that NaN is refused as well; infinity needs the second
    // test.
    if (!(r >= kMinRadius) || !std::isfinite(r)) {
        Warn("its radius is too small");
        return;
    }
    b2CircleShape circle;
    circle.m_p = Point(localCenter);
    circle.m_radius = r;
    AddShape(circle);
}

void ColliderShapeSink::AddSegment(Vector2 a, Vector2 b) {
    b2Vec2 p1 = Point(a), p2 = Point(b);
    if (b2DistanceSquared(p1, p2) <= b2_linearSlop * b2_linearSlop) return;  // Box2D rejects such edges
    b2EdgeShape edge;
    edge.SetTwoSided(p1, p2);
    AddShape(edge);
}

bool ColliderShapeSink::AddConvexInBodySpace(const b2Vec2* points, int count, float skinRadius) {
    // Small shapes (boxes, triangles) are built without touching the heap.
    constexpr int kSmall = b2_maxPolygonVertices;
    std::array<b2Vec2, kSmall> smallPoints;
    std::array<b2Vec2, 2 * kSmall> smallHull;
    std::vector<b2Vec2> largePoints, largeHull;
    b2Vec2* work = smallPoints.data();
    b2Vec2* hull = smallHull.data();
    if (count > kSmall) {
        largePoints.assign(points, points + count);
        largeHull.resize(2 * static_cast<std::size_t>(count));
        work = largePoints.data();
        hull = largeHull.data();
    } else {
        std::copy(points, points + count, work);
    }
    int n = ConvexHull(work, count, hull);
    if (n >= 3) {
        std::copy(hull, hull + n, work);
        // In hull order, close points are neighbours, so one welding pass finds them. Dropping
        // points can leave others in a line, hence the second hull.
        n = WeldConsecutive(work, n);
        n = n >= 3 ? ConvexHull(work, n, hull) : 0;
    }
    if (n < 3 || SignedArea(hull, n) < kMinArea) return false;
    float radius = skinRadius > 0.0f ? skinRadius : b2_polygonRadius;
    // Box2D takes at most b2_maxPolygonVertices points: split bigger hulls into a fan of pieces
    // that share the first vertex.
    for (int start = 1; start < n - 1; start += kSmall - 2) {
        // With a limit of 8, start advances by 6 and neighbouring pieces share an edge. Ten points
        // give hull[0] with 1 to 7, then hull[0] with 7 to 9.
        std::array<b2Vec2, kSmall> piece;
        int m = 0;
        piece[static_cast<std::size_t>(m++)] = hull[0];
        for (int i = start; i < n && m < kSmall; ++i) piece[static_cast<std::size_t>(m++)] = hull[i];
        // A sliver of the fan is left out alone; the remaining pieces are still built.
        if (m < 3 || SignedArea(piece.data(), m) < kMinArea) continue;
        b2PolygonShape polygon;
        polygon.Set(piece.data(), m);
        polygon.m_radius = radius;
        AddShape(polygon);
    }
    return true;
}

void ColliderShapeSink::AddPolygon(const Vector2* localPoints, int count, float skinRadius) {
    if (count <= 0) return;
    constexpr int kSmall = b2_maxPolygonVertices;
    std::array<b2Vec2, kSmall> smallPoints;
    std::vector<b2Vec2> largePoints;
    b2Vec2* points = smallPoints.data();
    if (count > kSmall) {
        largePoints.resize(static_cast<std::size_t>(count));
        points = largePoints.data();
    }
    for (int i = 0; i < count; ++i) points[i] = Point(localPoints[i]);
    // Scaled here because AddConvexInBodySpace expects a radius in body space; 0 makes it fall
    // back to b2_polygonRadius.
    float radius = skinRadius > 0.0f ? Length(skinRadius) : 0.0f;
    int n = WeldConsecutive(points, count);
    if (n < 3) {
        Warn("its polygon has fewer than three distinct points");
        return;
    }
    // Clockwise input, or a scale that mirrors one axis, gives a negative area; the convexity test
    // and the ear clipping both need counter-clockwise points.
    if (SignedArea(points, n) < 0.0f) std::reverse(points, points + n);
    if (IsConvexCounterClockwise(points, n)) {
        if (!AddConvexInBodySpace(points, n, radius)) Warn("its polygon is too small or flat");
        return;
    }
    std::vector<b2Vec2> polygon(points, points + n);
    std::vector<std::array<b2Vec2, 3>> triangles;
    triangles.reserve(polygon.size());
    if (!Triangulate(polygon, triangles)) {
        Warn("its polygon crosses itself; using its convex hull");
        if (!AddConvexInBodySpace(points, n, radius)) Warn("its polygon is too small or flat");
        return;
    }
    // Triangles too thin for Box2D are dropped while the others still make up the shape.
    for (const auto& triangle : triangles) AddConvexInBodySpace(triangle.data(), 3, radius);
}

}  // namespace platform
