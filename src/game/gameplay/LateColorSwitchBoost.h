#pragma once

#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

class GroundedCheck;
class PlayerColor;
class PlayerMovement;
struct CastHitInfo2D;

/// Rewards a colour switch made at the last moment with a forward kick into the runner's
/// movement boost: a switch to the colour of the floor the runner stands on gives the full kick;
/// a switch in the air followed by a landing on matching floor within `_maxTimeBeforeTouch`
/// gives less the longer the landing took. After a kick the next one needs another switch. A
/// colour set directly (level start, respawn) never kicks.
///
/// On the runner; finds `GroundedCheck`, `PlayerMovement` and `PlayerColor` on its own object at
/// creation (add them first, or in the same `AwakeBatch`).
class LateColorSwitchBoost : public platform::Component {
public:
    /// World units per second along +x.
    static constexpr float kDefaultBoost = 1.7f;
    /// Seconds of physics time.
    static constexpr float kDefaultMaxTimeBeforeTouch = 0.15f;

    /// Raised after each kick.
    platform::Event<> LateColorSwitchBoostEvent;

    float Boost() const { return _boost; }
    void SetBoost(float boost) { _boost = boost; }
    float MaxTimeBeforeTouch() const { return _maxTimeBeforeTouch; }
    void SetMaxTimeBeforeTouch(float seconds) { _maxTimeBeforeTouch = seconds; }

    /// The kick of a landing `timeSinceSwitch` seconds after an air switch: the full boost at 0,
    /// falling with the square of the time to nothing at `_maxTimeBeforeTouch`.
    float LandingKick(float timeSinceSwitch) const;
    /// The last kick given, world units per second (0 before the first).
    float LastKick() const { return _lastKick; }
    /// Set after each kick; only the next colour switch clears it.
    bool NeedColorSwitchForNextBoost() const { return _needColorSwitchForNextBoost; }

    void Awake() override;

private:
    void OnPlayerColorDidChange(QuillibarColor newColor, bool initialChange);
    void OnGroundCollisionEnter(const CastHitInfo2D& hit);
    /// Whether the ground normal points against gravity (the floor is below the runner).
    bool GroundIsBelow() const;
    void Kick(float kick);

    platform::Ref<GroundedCheck> _groundedCheck;
    platform::Ref<PlayerMovement> _playerMovement;
    platform::Ref<PlayerColor> _playerColor;
    float _boost = kDefaultBoost;
    float _maxTimeBeforeTouch = kDefaultMaxTimeBeforeTouch;
    bool _needColorSwitchForNextBoost = false;
    float _lastKick = 0.0f;

    platform::EventSubscription _colorSubscription;
    platform::EventSubscription _groundSubscription;
};

}  // namespace game
