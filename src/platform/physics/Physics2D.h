#pragma once

#include "platform/core/Math.h"

namespace platform {

class Collider2D;

/// One hit of a cast, in world units.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Point on the hit collider's surface.
    Vector2 point;
    /// Surface normal at the hit, pointing away from the hit collider.
    Vector2 normal;
    /// How far the ray or circle travelled before the hit: `fraction` × the cast distance.
    float distance = 0.0f;
    /// Part of the cast distance travelled before the hit, 0 to 1.
    float fraction = 0.0f;
};

/// Queries of the current application's physics world. They fill a caller's buffer, report at
/// most one hit per collider, sorted by distance (nearest first), and allocate nothing. They see
/// the colliders as they are now (including those changed since the last step), only those whose
/// object's layer is in `layerMask`, and trigger colliders only when `hitTriggers` is set.
/// Each returns the number of results written (0 when no world is installed).
namespace Physics2D {
inline constexpr int kAllLayers = ~0;
/// Longest distance a cast considers; longer ones are shortened to it.
inline constexpr float kMaxCastDistance = 100000.0f;

/// Sweeps a circle of `radius` from `origin` along `direction` (need not be unit length) over
/// `distance`. A collider the circle overlaps at the start is reported with fraction 0, the point
/// of deepest contact and the separating normal where Box2D gives one, else the normal opposite
/// to the cast direction.
int CircleCast(Vector2 origin, float radius, Vector2 direction, float distance, RaycastHit2D* results,
               int capacity, int layerMask, bool hitTriggers = false);
/// Casts a ray. A ray starting inside a collider reports it with fraction 0, the origin as point
/// and the normal opposite to the ray.
int Raycast(Vector2 origin, Vector2 direction, float distance, RaycastHit2D* results, int capacity,
            int layerMask, bool hitTriggers = false);
/// Colliders overlapping the circle, in no particular but repeatable order.
int OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity, int layerMask,
                  bool hitTriggers = false);
}  // namespace Physics2D

}  // namespace platform
