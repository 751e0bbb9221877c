#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

/// Pulls the rigid body on its object towards a target object like a damped spring: in every
/// physics step, per axis x and y, velocity = friction × (velocity + fixed step × elasticity ×
/// (target + offset − position)). Before the first frame it jumps to target + offset.
class PhysicsFollow : public platform::Component {
public:
    struct Settings {
        /// World units, added to the target's position.
        platform::Vector3 offset;
        /// Share of the velocity kept per step, 0 to 1.
        float friction = 0.9f;
        /// Pull per unit of distance, per second squared.
        float elasticity = 10.0f;
    };

    /// The followed object, referred to weakly; with none the body is left alone.
    void SetTargetTransform(platform::Transform* target) {
        _targetTransform = target ? &target->GetGameObject() : nullptr;
    }
    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Ref<platform::GameObject> _targetTransform;
    platform::Ref<platform::Rigidbody2D> _rigidbody;
    Settings _settings;
};

}  // namespace game
