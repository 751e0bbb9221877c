#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// Hangs a platform on stiff short springs: when created, every `SpringJoint2D` on its object is
/// tied to a fixed world point just above the joint's own anchor (anchor in world space +
/// offset) with the damping, frequency and rest length below.
///
/// The joints must exist when this component wakes: add it after them, or inside the same
/// awake batch (scene building).
class SpringJoint2DFixer : public platform::Component {
public:
    static constexpr float kDampingRatio = 0.4f;
    /// Hertz.
    static constexpr float kFrequency = 2.5f;
    /// Rest length, world units.
    static constexpr float kDistance = 0.005f;

    /// World units from each joint's anchor to its fixed point, default (0, 0.1). Set before the
    /// component wakes.
    void SetOffset(platform::Vector2 offset) { _offset = offset; }
    platform::Vector2 Offset() const { return _offset; }

    void Awake() override;

private:
    platform::Vector2 _offset{0.0f, 0.1f};
};

}  // namespace game
