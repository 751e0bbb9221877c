#pragma once

#include <vector>

#include "game/gameplay/SpeedUpPickup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

class PlayerMovement;

/// Applies the speed-up pickups to the runner: a bolt kicks it forward, a skate kicks it and
/// gives it skate friction for `SkatingDuration`, slow time slows the game to `_slowTimeScale`
/// for `SlowTimeDuration`. Durations are scaled game time, so slow time lasts twice as long in
/// real time at half speed.
///
/// Each pickup times its own effect: a second pickup of the same type while the effect runs does
/// not extend the first; the first still ends on time (and raises its finish event), the second
/// ends later and raises it again.
///
/// On the runner; finds `PlayerMovement` on its own object at creation and listens to the
/// scene's `SpeedUpPickupManager` before its first frame. Slow time goes through the
/// `TimeManager`.
class SpeedUpPickupPlayerBoost : public platform::Component {
public:
    using SpeedUpPickupTypeEnum = SpeedUpPickup::SpeedUpPickupTypeEnum;

    /// World units per second along +x.
    static constexpr float kDefaultBoost = 4.0f;
    static constexpr float kDefaultSkatePickupBoost = 3.0f;
    /// Seconds of scaled game time.
    static constexpr float kDefaultSkatingDuration = 3.0f;
    static constexpr float kDefaultSlowTimeScale = 0.5f;
    static constexpr float kDefaultSlowTimeDuration = 10.0f;

    platform::Event<> SkatingDidStartEvent;
    platform::Event<> SkatingDidFinishEvent;
    platform::Event<> SlowMotionDidStartEvent;
    platform::Event<> SlowMotionDidFinishEvent;

    bool Skating() const { return _skating; }
    bool SlowMotion() const { return _slowMotion; }
    float SkatingDuration() const { return _skatingDuration; }
    void SetSkatingDuration(float seconds) { _skatingDuration = seconds; }
    float SlowTimeDuration() const { return _slowTimeDuration; }
    void SetSlowTimeDuration(float seconds) { _slowTimeDuration = seconds; }
    void SetBoost(float boost) { _boost = boost; }
    void SetSkatePickupBoost(float boost) { _skatePickupBoost = boost; }
    void SetSlowTimeScale(float scale) { _slowTimeScale = scale; }

    /// Applies one pickup of `type` (what the manager's event calls).
    void ApplySpeedUp(SpeedUpPickupTypeEnum type);

    void Awake() override;
    void Start() override;
    /// Ends the timed effects whose time has come.
    void Update() override;

private:
    /// Scaled times at which running effects end, in start order. Room for a few at once is
    /// reserved up front, so a pickup inside a physics report allocates nothing.
    struct Timers {
        std::vector<double> endTimes;
        void Add(double endTime) { endTimes.push_back(endTime); }
        /// Removes and counts the timers that ended by `now`.
        int TakeEnded(double now);
    };
    static constexpr std::size_t kReservedTimers = 8;

    void EndSkating();
    void EndSlowMotion();

    platform::Ref<PlayerMovement> _playerMovement;
    float _boost = kDefaultBoost;
    float _skatePickupBoost = kDefaultSkatePickupBoost;
    float _skatingDuration = kDefaultSkatingDuration;
    float _slowTimeScale = kDefaultSlowTimeScale;
    float _slowTimeDuration = kDefaultSlowTimeDuration;
    bool _skating = false;
    bool _slowMotion = false;
    Timers _skatingTimers;
    Timers _slowMotionTimers;
    platform::EventSubscription _pickupSubscription;
};

}  // namespace game
