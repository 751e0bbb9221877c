#pragma once

#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// Turns a collider's shapes, given in its object's own space, into fixtures on a Box2D body:
/// applies the offset, the object's scale and its pose relative to the body, and splits polygons
/// that Box2D cannot take whole. Degenerate shapes (too small or flat for Box2D) are skipped
/// with a warning rather than handed to Box2D, whose checks would abort.
class ColliderShapeSink {
public:
    /// `objectToBody`: the collider object's pose in the body's frame. `fixtureDef` is copied
    /// for every fixture (its shape is set here). New fixtures are appended to `fixtures`.
    ColliderShapeSink(b2Body& body, const b2Transform& objectToBody, Vector2 scale, Vector2 offset,
                      const b2FixtureDef& fixtureDef, std::vector<b2Fixture*>& fixtures,
                      std::string_view ownerName);

    /// A point of the object's own space (before the offset) in the body's space.
    b2Vec2 Point(Vector2 local) const;
    /// A length scaled by the larger of the object's two scale factors.
    float Length(float length) const;
    /// Absolute scale factors.
    Vector2 AbsScale() const;

    void AddCircle(Vector2 localCenter, float radius);
    /// A convex or simple concave polygon of points in the object's own space, any winding;
    /// `skinRadius` rounds its corners (0 for Box2D's usual skin).
    void AddPolygon(const Vector2* localPoints, int count, float skinRadius = 0.0f);
    /// A two-sided segment of points in the object's own space.
    void AddSegment(Vector2 a, Vector2 b);

    int AddedCount() const { return _added; }

private:
    void AddShape(const b2Shape& shape);
    /// Adds a convex polygon given in body space; false when it is degenerate.
    bool AddConvexInBodySpace(const b2Vec2* points, int count, float skinRadius);
    void Warn(std::string_view what) const;

    b2Body& _body;
    b2Transform _objectToBody;
    Vector2 _scale;
    Vector2 _offset;
    b2FixtureDef _fixtureDef;
    std::vector<b2Fixture*>& _fixtures;
    std::string_view _ownerName;
    int _added = 0;
};

}  // namespace platform
