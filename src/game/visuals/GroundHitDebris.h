#pragma once

#include <functional>

#include "game/util/VisibilityChecker.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// One piece of ground debris, flying in its own local coordinates (its parent sits at the contact
/// point): it falls under a gravity of 10, bounces on a floor 0.02 above its start and rolls to a
/// stop; from its first floor touch it lasts `_lifeTimeAfterGroundHit` seconds, then sinks
/// through the floor and is handed back to its pool after `_dissapearTime` more. A piece out of
/// every camera's sight for `_maxInvisibleTime` goes back at once. Moves in physics steps and is
/// drawn between its last two steps.
class GroundHitDebris : public platform::Component {
public:
    /// Follows `checker`'s visibility reports from now on.
    void SetVisibilityChecker(VisibilityChecker* checker);
    /// What hands the piece back to its pool (the root object of the piece is passed).
    void SetRecycle(std::function<void()> recycle) { _recycle = std::move(recycle); }

    platform::Vector3 Position() const { return _pos; }
    platform::Vector3 Velocity() const { return _velocity; }
    void SetVelocity(platform::Vector3 velocity) { _velocity = velocity; }
    /// Degrees per second about each axis.
    platform::Vector3 Torque() const { return _torque; }
    void SetTorque(platform::Vector3 torque) { _torque = torque; }
    bool Disappearing() const { return _disappearing; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void Recycle();

    float _lifeTimeAfterGroundHit = 1.0f;
    float _maxInvisibleTime = 0.3f;
    float _dissapearTime = 0.5f;
    platform::Ref<VisibilityChecker> _visibilityChecker;
    std::function<void()> _recycle;
    platform::EventSubscription _visibleSubscription, _invisibleSubscription;
    platform::Vector3 _pos, _velocity, _prevPos, _torque;
    float _floorOffset = 0.02f;
    float _invisibleTime = 0.0f;
    bool _disappearing = false;
    bool _visible = true;
    float _timeSinceGroundHit = 0.0f;
};

}  // namespace game
