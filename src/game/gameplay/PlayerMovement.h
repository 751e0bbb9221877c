#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// Drives the runner forward (+x) in every physics step and damps its horizontal speed, so that
/// it settles at a top speed of `_force` × dt × friction ÷ (1 − friction) (0.18 × `_force` with
/// the normal friction at dt 0.02 s). Boosts are one-off velocity changes collected between steps.
///
/// Needs a `Rigidbody2D` on its object, found before the first frame. Disabled by the player
/// controller on death and finish, and while the runner is put back at a checkpoint.
class PlayerMovement : public platform::Component {
public:
    static constexpr float kDefaultFriction = 0.9f;
    static constexpr float kDefaultSkateFriction = 0.99f;

    /// Scene configuration. World units per second squared along +x.
    void SetForce(float force) { _force = force; }
    float Force() const { return _force; }
    /// Factor applied to the horizontal speed in every physics step.
    void SetFriction(float friction) { _friction = friction; }
    float Friction() const { return _friction; }
    void SetSkateFriction(float friction) { _skateFriction = friction; }
    float SkateFriction() const { return _skateFriction; }
    /// Velocity given to the body before the first frame, world units per second.
    void SetStartVelocity(platform::Vector2 velocity) { _startVelocity = velocity; }
    platform::Vector2 StartVelocity() const { return _startVelocity; }

    /// Selects the skate friction instead of the normal one.
    bool UseSkateFriction() const { return _useSkateFriction; }
    void SetUseSkateFriction(bool use) { _useSkateFriction = use; }
    /// No forward force and no boosts (a boost collected meanwhile is lost).
    bool DisableAcceleration() const { return _disableAcceleration; }
    void SetDisableAcceleration(bool disable) { _disableAcceleration = disable; }
    /// No damping.
    bool DisableFriction() const { return _disableFriction; }
    void SetDisableFriction(bool disable) { _disableFriction = disable; }

    /// Adds a velocity change (world units per second) applied in the next step this component
    /// runs, then cleared. Allowed at any time, also during physics reports.
    void BoostVelocity(platform::Vector2 boost) { _velocityBoost += boost; }
    /// The boost collected since the last step.
    platform::Vector2 PendingVelocityBoost() const { return _velocityBoost; }

    void Start() override;
    void FixedUpdate() override;

private:
    float _force = 0.0f;
    float _friction = kDefaultFriction;
    float _skateFriction = kDefaultSkateFriction;
    platform::Vector2 _startVelocity;
    bool _useSkateFriction = false;
    platform::Ref<platform::Rigidbody2D> _rigidBody2D;
    bool _disableAcceleration = false;
    bool _disableFriction = false;
    platform::Vector2 _velocityBoost;
};

}  // namespace game
