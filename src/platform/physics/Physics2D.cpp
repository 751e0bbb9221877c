/*
 * Answers circle casts, ray casts and circle overlap tests against the current application's
 * physics world. A query asks Box2D for the fixtures whose broad-phase bounds meet a box, drops
 * those the filter refuses and tests the rest exactly; a ray uses such a box only for its start
 * point and leaves the rest to Box2D's own ray cast. Casts pass their hits through a buffer that
 * sorts and trims them inside the caller's array, while the overlap test writes colliders there
 * directly. No state is kept between calls.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Which fixtures a query sees.
struct QueryFilter {
    const PhysicsWorld& world;
    uint32_t layerMask;
    bool hitTriggers;

    // Returns the fixture's collider, or null when the query must not see it. The user data holds
    // a packed handle, so a fixture whose handle no longer resolves is skipped as well.
    Collider2D* Accept(b2Fixture& fixture) const {
        if (fixture.IsSensor() && !hitTriggers) return nullptr;
        Collider2D* collider = world.ResolveCollider(
            PhysicsHandle::Unpack(static_cast<uint64_t>(fixture.GetUserData().pointer)));
        if (!collider) return nullptr;
        int layer = collider->GetGameObject().Layer();
        // The `& 31` keeps the shift inside the mask's 32 bits, as a shift by 32 or more is
        // undefined. Layer 3 with mask 8 gives 8 >> 3 = 1, so the collider passes.
        return ((layerMask >> (layer & 31)) & 1u) != 0 ? collider : nullptr;
    }
};

// The caller's result buffer, kept sorted by fraction with one entry per collider (its nearest
// hit). When full, a nearer hit pushes out the farthest.
class HitBuffer {
public:
    // `capacity` must be at least 1, because a full buffer reads its last entry; the casts return
    // early for anything less.
    HitBuffer(RaycastHit2D* results, int capacity) : _results(results), _capacity(capacity) {}

    // Removes a farther hit of the same collider, makes room if the buffer is full, then inserts
    // by fraction. With capacity 2 and A at 0.2, B at 0.5, offering C at 0.3 drops B and leaves A,
    // C; offering B at 0.1 instead removes its old entry and leaves B, A.
    void Offer(const RaycastHit2D& hit) {
        for (int i = 0; i < _count; ++i) {
            if (_results[i].collider != hit.collider) continue;
            if (_results[i].fraction <= hit.fraction) return;
            std::copy(_results + i + 1, _results + _count, _results + i);
            --_count;
            break;
        }
        if (_count == _capacity) {
            // On a tie the entry already stored wins, so a full buffer changes only for a strictly
            // nearer hit.
            if (hit.fraction >= _results[_count - 1].fraction) return;
            --_count;
        }
        int at = _count;
        // The strict comparison places a hit behind those of equal fraction, so ties stay in the
        // order they were offered.
        while (at > 0 && _results[at - 1].fraction > hit.fraction) {
            _results[at] = _results[at - 1];
            --at;
        }
        _results[at] = hit;
        ++_count;
    }

    int Count() const { return _count; }

private:
    RaycastHit2D* _results;
    int _capacity;
    int _count = 0;
};

struct CastSetup {
    b2Vec2 start;
    b2Vec2 direction;  // unit length, or zero
    float distance;
};

// Turns any input into a cast Box2D can take. Direction (3, 4) with distance 10 becomes (0.6, 0.8)
// and a translation of (6, 8). A negative or NaN distance becomes 0 and an infinite one the
// maximum. A direction that is too short or not finite becomes zero and takes the distance with
// it, which leaves a test at the start point only.
CastSetup MakeCast(Vector2 origin, Vector2 direction, float distance) {
    CastSetup cast{ToB2(origin), b2Vec2_zero, 0.0f};
    float length = direction.Magnitude();
    if (length > 1e-6f && std::isfinite(length)) cast.direction = (1.0f / length) * ToB2(direction);
    if (!std::isnan(distance)) cast.distance = std::clamp(distance, 0.0f, Physics2D::kMaxCastDistance);
    if (cast.direction.LengthSquared() == 0.0f) cast.distance = 0.0f;
    return cast;
}

// Collects the fixtures whose fattened bounds meet a box; each query then tests them exactly.
template <typename Fn>
class AabbQuery final : public b2QueryCallback {
public:
    AabbQuery(const QueryFilter& filter, Fn fn) : _filter(filter), _fn(fn) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (Collider2D* collider = _filter.Accept(*fixture)) _fn(*fixture, *collider);
        // Box2D ends the query on false, so true is returned for refused fixtures too.
        return true;
    }

private:
    const QueryFilter& _filter;
    Fn _fn;
};

template <typename Fn>
void QueryBox(b2World& world, const QueryFilter& filter, const b2AABB& box, Fn fn) {
    AabbQuery<Fn> query(filter, fn);
    world.QueryAABB(&query, box);
}

// The contact of a circle that overlaps a fixture child at the start of a cast: the separating
// normal (away from the fixture) and the deepest point, where Box2D's collision gives them.
bool OverlapContact(b2Fixture& fixture, int child, const b2CircleShape& circle, const b2Transform& circlePose,
                    b2Vec2& normal, b2Vec2& point) {
    // The fixture is passed as the first shape in each call below, which is what makes the
    // resulting normal point from the fixture towards the circle.
    const b2Transform& pose = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    b2Manifold manifold;
    manifold.pointCount = 0;
    switch (shape->GetType()) {
        case b2Shape::e_circle: {
            const auto* other = static_cast<const b2CircleShape*>(shape);
            if (b2DistanceSquared(b2Mul(pose, other->m_p), b2Mul(circlePose, circle.m_p)) <
                b2_epsilon * b2_epsilon)
                return false;  // concentric: no direction separates them
            b2CollideCircles(&manifold, other, pose, &circle, circlePose);
            break;
        }
        case b2Shape::e_polygon:
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), pose, &circle,
                                      circlePose);
            break;
        case b2Shape::e_edge:
            b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(shape), pose, &circle,
                                   circlePose);
            break;
        case b2Shape::e_chain: {
            b2EdgeShape edge;
            // The collision function takes a single edge, so the chain's child is first copied
            // into a temporary one.
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
            b2CollideEdgeAndCircle(&manifold, &edge, pose, &circle, circlePose);
            break;
        }
        default:
            break;
    }
    // On false, `normal` and `point` keep what the caller put there, and the caller relies on that
    // for its fallback.
    if (manifold.pointCount == 0) return false;
    b2WorldManifold world;
    world.Initialize(&manifold, pose, shape->m_radius, circlePose, circle.m_radius);
    normal = world.normal;
    point = world.points[0];
    return true;
}

}  // namespace

namespace Physics2D {

int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, RaycastHit2D* results,
               int capacity, int layerMask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // `!(radius > 0.0f)` also refuses NaN, which `radius <= 0.0f` would let through.
    if (!world || !results || capacity <= 0 || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
    const CastSetup cast = MakeCast(origin, direction, distance);
    const b2Vec2 translation = cast.distance * cast.direction;
    const b2Vec2 end = cast.start + translation;

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circlePose(cast.start, b2Rot(0.0f));
    b2AABB box;
    // Bounds of the whole sweep: a start at (0, 0), a translation of (4, 0) and radius 1 give (-1,
    // -1) to (5, 1).
    box.lowerBound = b2Min(cast.start, end) - b2Vec2(radius, radius);
    box.upperBound = b2Max(cast.start, end) + b2Vec2(radius, radius);

    HitBuffer hits(results, capacity);
    QueryFilter filter{*world, static_cast<uint32_t>(layerMask), hitTriggers};
    QueryBox(world->Box2DWorld(), filter, box, [&](b2Fixture& fixture, Collider2D& collider) {
        const b2Shape* shape = fixture.GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2ShapeCastInput input;
            input.proxyA.Set(shape, child);
            input.proxyB.Set(&circle, 0);
            input.transformA = fixture.GetBody()->GetTransform();
            input.transformB = circlePose;
            // Only the circle moves; the fixture is taken at its present pose, with no translation
            // of its own.
            input.translationB = translation;
            // A circle that starts within the fixture's reach (the shape cast's own measure: the
            // distance between the cores against the summed radii) is reported at once; the
            // shape cast assumes a separated start and gives no sound answer for it.
            b2DistanceInput gap;
            gap.proxyA = input.proxyA;
            gap.proxyB = input.proxyB;
            gap.transformA = input.transformA;
            gap.transformB = input.transformB;
            // Without the radii this is the distance between the cores: a circle counts as its
            // centre and a polygon as its unrounded outline.
            gap.useRadii = false;
            b2SimplexCache cache;
            // Box2D reads the count as the size of a simplex from an earlier call, so it must be
            // zero for a fresh start.
            cache.count = 0;
            b2DistanceOutput measured;
            b2Distance(&measured, &cache, &gap);
            float radiusA = std::max(input.proxyA.m_radius, b2_polygonRadius);
            float radiusB = std::max(input.proxyB.m_radius, b2_polygonRadius);
            // The distance between the cores at which the shape cast stops. For a fixture circle
            // of radius 0.5, a cast circle of radius 1 and Box2D's default polygon radius of 0.01,
            // it is 1.49.
            float sigma = std::max(b2_polygonRadius, radiusA + radiusB - b2_polygonRadius);
            if (measured.distance > sigma + 0.5f * b2_linearSlop) {
                // `lambda` is the part of the translation covered at first touch: 0.25 on a cast
                // of 20 is reported as distance 5.
                b2ShapeCastOutput output;
                if (b2ShapeCast(&output, &input))
                    hits.Offer({&collider, FromB2(output.point), FromB2(output.normal),
                                output.lambda * cast.distance, output.lambda});
                continue;
            }
            // Three sources for the normal, best first: Box2D's contact, the line between the
            // closest core points, and the reversed cast direction set here. The second needs
            // cores that are apart, since a zero vector cannot be normalized.
            b2Vec2 normal = -cast.direction;
            b2Vec2 point = cast.start;
            if (!OverlapContact(fixture, child, circle, circlePose, normal, point) &&
                measured.distance > b2_epsilon) {
                normal = measured.pointB - measured.pointA;
                normal.Normalize();
                point = measured.pointA;
            }
            // Several children of a collider may overlap the start; the first one offered stays,
            // because the buffer ignores a later hit of equal fraction.
            hits.Offer({&collider, FromB2(point), FromB2(normal), 0.0f, 0.0f});
        }
    });
    return hits.Count();
}

int Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int capacity,
            int layerMask, bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !results || capacity <= 0) return 0;
    const CastSetup cast = MakeCast(origin, direction, distance);
    HitBuffer hits(results, capacity);
    QueryFilter filter{*world, static_cast<uint32_t>(layerMask), hitTriggers};

    // A ray that starts inside a collider hits it at once; Box2D's ray casts skip it.
    b2AABB at;
    // The tiny box merely finds candidates by their bounds; `TestPoint` decides. Box2D's edges and
    // chains contain no point, so a ray starting on one gets no hit from this part.
    at.lowerBound = cast.start - b2Vec2(b2_epsilon, b2_epsilon);
    at.upperBound = cast.start + b2Vec2(b2_epsilon, b2_epsilon);
    QueryBox(world->Box2DWorld(), filter, at, [&](b2Fixture& fixture, Collider2D& collider) {
        if (fixture.TestPoint(cast.start))
            hits.Offer({&collider, FromB2(cast.start), FromB2(-cast.direction), 0.0f, 0.0f});
    });

    // Box2D's ray cast needs a ray of non-zero length, so a cast of zero distance ends with the
    // test above.
    if (cast.distance > 0.0f) {
        struct Callback final : b2RayCastCallback {
            const QueryFilter& filter;
            HitBuffer& hits;
            float distance;
            Callback(const QueryFilter& f, HitBuffer& h, float d) : filter(f), hits(h), distance(d) {}
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                                float fraction) override {
                Collider2D* collider = filter.Accept(*fixture);
                if (!collider) return -1.0f;  // look through it
                // A collider already reported at the start has fraction 0, so the buffer drops
                // this later hit of it.
                hits.Offer({collider, FromB2(point), FromB2(normal), fraction * distance, fraction});
                return 1.0f;  // keep the whole ray: every hit is wanted, sorted afterwards
            }
        } callback(filter, hits, cast.distance);
        world->Box2DWorld().RayCast(&callback, cast.start, cast.start + cast.distance * cast.direction);
    }
    return hits.Count();
}

int OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity, int layerMask,
                  bool hitTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !results || capacity <= 0 || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circlePose(ToB2(center), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    int count = 0;
    QueryFilter filter{*world, static_cast<uint32_t>(layerMask), hitTriggers};
    QueryBox(world->Box2DWorld(), filter, box, [&](b2Fixture& fixture, Collider2D& collider) {
        // A collider can own several fixtures, so the results so far are searched before testing
        // another. Once the buffer is full, further fixtures are passed over: the colliders kept
        // are the first Box2D found, not the nearest.
        if (count == capacity || std::find(results, results + count, &collider) != results + count) return;
        const b2Shape* shape = fixture.GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, circlePose, fixture.GetBody()->GetTransform())) {
                results[count++] = &collider;
                // One touching child is enough; going on would list the collider again.
                return;
            }
        }
    });
    return count;
}

}  // namespace Physics2D

}  // namespace platform
