#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class AreaDetector;

/// The camera rig's follow body: a dynamic 2D body without gravity whose velocity a spring sets
/// in every physics step, pulling it towards a point derived from the runner. It lags behind a
/// slow runner (0.5 units when stopped, none from 5 units per second), pulls back harder when
/// the runner is pushed backwards inside an area effect, and never aims, nor sits, below a
/// floor height of 0.2. Without a target it eases to rest at the last target point with a
/// softer spring. The rig's depth is the offset's z.
class GameCameraFollow : public platform::Component {
public:
    static constexpr float kFloorHeight = 0.2f;

    struct Settings {
        platform::Vector3 offset;
        platform::Vector2 friction{0.7f, 0.7f};
        platform::Vector2 elasticity{100.0f, 60.0f};
        platform::Vector2 powFactor{1.0f, 1.4f};
        platform::Vector2 beforePowMul{1.0f, 1.0f};
        platform::Vector2 noTargetFriction{0.97f, 0.97f};
        platform::Vector2 noTargetElasticity{20.0f, 20.0f};
        float reverseMovementElasticityMul = 2.0f;
        float reverseMovementThreshold = 5.0f;   // units per second
        float forwardMovementThreshold = 5.0f;   // units per second
    };

    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }
    platform::Vector3 Offset() const { return _settings.offset; }
    void SetOffset(platform::Vector3 offset) { _settings.offset = offset; }

    /// What to follow; none lets the rig drift to rest at the last target point.
    void SetTargetRigidBody2D(platform::Rigidbody2D* target);
    platform::Rigidbody2D* TargetRigidBody2D() const { return _targetRigidBody2D.Get(); }
    /// The runner's area detector; when none is set, the target's own is taken at start.
    void SetAreaDetector(AreaDetector* detector);

    /// Jumps without easing to the target point.
    void ResetCameraPos();
    platform::Vector2 TargetPosition() const { return _targetPosition; }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Rigidbody2D> _targetRigidBody2D;
    platform::Ref<AreaDetector> _areaDetector;
    platform::Ref<platform::Rigidbody2D> _rigidBody2D;
    Settings _settings;
    platform::Vector2 _targetPosition;
};

}  // namespace game
