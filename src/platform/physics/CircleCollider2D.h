#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A circle centred on the offset; its radius follows the larger of the object's scale factors.
class CircleCollider2D : public Collider2D {
public:
    /// Above 0; 0.5 by default.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    void BuildShapes(ColliderShapeSink& sink) const override;

private:
    float _radius = 0.5f;
};

}  // namespace platform
