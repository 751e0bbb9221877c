#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// An area of the level that changes the runner's physics: a trigger collider on the Areas
/// layer with this component on the same object. The runner's `AreaDetector` reads the area
/// bits; the area itself pushes the body inside it with a constant force.
class AreaAffector : public platform::Component {
public:
    /// Bit flags, combined by bitwise or into an area mask.
    enum class AreaTypeEnum : int { NoAcceleration = 1, NoFriction = 2, NoGravity = 4 };

    static constexpr bool HasAreaType(int mask, AreaTypeEnum type) {
        return (mask & static_cast<int>(type)) != 0;
    }
    static constexpr int Mask(AreaTypeEnum type) { return static_cast<int>(type); }

    /// Bitwise or of `AreaTypeEnum` values.
    int AreaTypeMask() const { return _areaTypeMask; }
    void SetAreaTypeMask(int mask) { _areaTypeMask = mask; }
    /// Force applied in every physics step to the body inside, newtons; x and y are used.
    platform::Vector3 Force() const { return _force; }
    void SetForce(platform::Vector3 force) { _force = force; }
    /// The body that entered last and has not left, or none.
    platform::Rigidbody2D* AffectedRigidBody() const { return _affectedRigidBody.Get(); }

    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

private:
    int _areaTypeMask = 0;
    platform::Vector3 _force;
    platform::Ref<platform::Rigidbody2D> _affectedRigidBody;
};

}  // namespace game
