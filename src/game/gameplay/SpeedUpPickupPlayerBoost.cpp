/*
 * Applies the effect of each pickup the manager reports and ends the timed ones later.
 * `ApplySpeedUp` acts at once and stores an end time; `Update` takes the expired times and calls
 * the matching end method. Bolts are a single velocity boost with no timer or event.
 */
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"

#include <algorithm>

#include "game/flow/TimeManager.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

int SpeedUpPickupPlayerBoost::Timers::TakeEnded(double now) {
    // `remove_if` moves the running timers to the front, so the tail's length is the number that
    // ended. With ends 3, 5 and 9 at time 5 it returns 2 and keeps 9.
    const auto ended = std::remove_if(endTimes.begin(), endTimes.end(), [now](double end) { return end <= now; });
    const int count = static_cast<int>(endTimes.end() - ended);
    endTimes.erase(ended, endTimes.end());
    return count;
}

void SpeedUpPickupPlayerBoost::Awake() {
    _playerMovement = GetGameObject().GetComponent<PlayerMovement>();
    // Timers are added from `ApplySpeedUp`, which a pickup's trigger contact reaches through the
    // manager. Reserving here keeps those additions from allocating inside the physics report
    // while they fit the capacity.
    _skatingTimers.endTimes.reserve(kReservedTimers);
    _slowMotionTimers.endTimes.reserve(kReservedTimers);
}

void SpeedUpPickupPlayerBoost::Start() {
    if (SpeedUpPickupManager* manager = SpeedUpPickupManager::Instance())
        _pickupSubscription =
            manager->SpeedUpWasPickedUpEvent.Subscribe([this](SpeedUpPickupTypeEnum type) { ApplySpeedUp(type); });
    else
        platform::Log::Warning("[SpeedUpPickupPlayerBoost] No SpeedUpPickupManager in the loaded scenes");
}

void SpeedUpPickupPlayerBoost::ApplySpeedUp(SpeedUpPickupTypeEnum type) {
    // The same clock as in `Update`; end times are absolute, so both must read the same one.
    const double now = platform::Time::CurrentTimeAsDouble();
    PlayerMovement* movement = _playerMovement.Get();
    switch (type) {
        case SpeedUpPickupTypeEnum::Bolt:
            if (movement) movement->BoostVelocity({_boost, 0.0f});
            break;
        case SpeedUpPickupTypeEnum::Skate:
            // Only the velocity and friction need the movement; without it the state, event and
            // timer still run.
            if (movement) {
                movement->BoostVelocity({_skatePickupBoost, 0.0f});
                movement->SetUseSkateFriction(true);
            }
            _skating = true;
            SkatingDidStartEvent.Invoke();
            _skatingTimers.Add(now + _skatingDuration);
            break;
        case SpeedUpPickupTypeEnum::SlowTime:
            _slowMotion = true;
            if (TimeManager* time = TimeManager::Instance()) time->TweenToTimeScale(_slowTimeScale);
            SlowMotionDidStartEvent.Invoke();
            _slowMotionTimers.Add(now + _slowTimeDuration);
            break;
        case SpeedUpPickupTypeEnum::Undefined:
            break;
    }
}

void SpeedUpPickupPlayerBoost::Update() {
    const double now = platform::Time::CurrentTimeAsDouble();
    // Calls the end method once per expired timer, so two that run out in the same frame still
    // raise two finish events, matching their two starts.
    for (int i = _skatingTimers.TakeEnded(now); i > 0; --i) EndSkating();
    for (int i = _slowMotionTimers.TakeEnded(now); i > 0; --i) EndSlowMotion();
}

void SpeedUpPickupPlayerBoost::EndSkating() {
    if (PlayerMovement* movement = _playerMovement.Get()) movement->SetUseSkateFriction(false);
    _skating = false;
    SkatingDidFinishEvent.Invoke();
}

void SpeedUpPickupPlayerBoost::EndSlowMotion() {
    _slowMotion = false;
    // Returns to normal speed through the same tween that slowed time down, before the finish
    // event is raised.
    if (TimeManager* time = TimeManager::Instance()) time->TweenToTimeScale(1.0f);
    SlowMotionDidFinishEvent.Invoke();
}

}  // namespace game
