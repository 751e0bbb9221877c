#include "game/gameplay/LateColorSwitchBoost.h"

#include <algorithm>

#include "game/gameplay/CastHitInfo2D.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerMovement.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

void LateColorSwitchBoost::Awake() {
    platform::GameObject& object = GetGameObject();
    _groundedCheck = object.GetComponent<GroundedCheck>();
    _playerMovement = object.GetComponent<PlayerMovement>();
    _playerColor = object.GetComponent<PlayerColor>();
    if (PlayerColor* color = _playerColor.Get())
        _colorSubscription =
            color->PlayerColorDidChangeEvent.Subscribe([this](QuillibarColor newColor, bool initialChange) {
                OnPlayerColorDidChange(newColor, initialChange);
            });
    if (GroundedCheck* ground = _groundedCheck.Get())
        _groundSubscription = ground->GroundCollisionEnterEvent.Subscribe(
            [this](const CastHitInfo2D& hit, platform::Vector2, int) { OnGroundCollisionEnter(hit); });
}

float LateColorSwitchBoost::LandingKick(float timeSinceSwitch) const {
    const float ratio = timeSinceSwitch / _maxTimeBeforeTouch;
    return _boost * (1.0f - std::min(ratio * ratio, 1.0f));
}

void LateColorSwitchBoost::OnPlayerColorDidChange(QuillibarColor /*newColor*/, bool initialChange) {
    _needColorSwitchForNextBoost = false;
    // A colour set directly (level start, respawn) is no late switch. A respawn sets it while the
    // ground the runner died on is still in the contact table, which would otherwise kick.
    if (initialChange) return;
    GroundedCheck* ground = _groundedCheck.Get();
    PlayerColor* color = _playerColor.Get();
    if (!ground || !color || !ground->IsGrounded()) return;
    // The colour component already holds the new colour while it raises the change.
    if (!color->DoesTagMatchesPlayerColor(ground->GroundTag())) return;
    if (!GroundIsBelow()) return;
    Kick(_boost);
}

void LateColorSwitchBoost::OnGroundCollisionEnter(const CastHitInfo2D& hit) {
    PlayerColor* color = _playerColor.Get();
    if (!color || _needColorSwitchForNextBoost) return;
    // −1 after a colour set directly: level starts and respawns give no kick.
    const float t = color->TimeSinceLastColorSwitch();
    if (t < 0.0f || t > _maxTimeBeforeTouch) return;
    if (!GroundIsBelow()) return;
    if (!color->DoesTagMatchesPlayerColor(hit.colliderTag)) return;
    Kick(LandingKick(t));
}

bool LateColorSwitchBoost::GroundIsBelow() const {
    const GroundedCheck* ground = _groundedCheck.Get();
    const platform::PhysicsWorld* world = platform::PhysicsWorld::Current();
    if (!ground || !world) return false;
    // The world's gravity, not scaled by the body's gravity scale; 0 degrees for a zero normal.
    return platform::Vector2::Angle(ground->GroundNormal(), world->Gravity()) > 90.0f;
}

void LateColorSwitchBoost::Kick(float kick) {
    if (PlayerMovement* movement = _playerMovement.Get()) movement->BoostVelocity({kick, 0.0f});
    _lastKick = kick;
    _needColorSwitchForNextBoost = true;
    LateColorSwitchBoostEvent.Invoke();
}

}  // namespace game
