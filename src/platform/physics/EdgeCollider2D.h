#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace platform {

/// A line strip in its object's space, solid from both sides. Each segment is one fixture.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D();
    const std::vector<Vector2>& Points() const { return _points; }
    /// At least two finite points; other input is refused with an error and the previous points
    /// are kept. Segments shorter than Box2D's linear slop are left out. (-0.5, 0)–(0.5, 0) by
    /// default.
    bool SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(ColliderShapeSink& sink) const override;

private:
    std::vector<Vector2> _points;
};

}  // namespace platform
