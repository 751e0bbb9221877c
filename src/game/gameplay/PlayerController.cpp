/*
 * Turns contact, colour, input and area events into timers and immediate deaths, and settles the
 * timers in the physics step. Contact with the wrong colour arms one timer, switching while on
 * unsuitable ground arms another, and both are counted down in `FixedUpdate`. Every death passes
 * through `ReportDeath`, whose flag is shared by the step and the event handlers so that one
 * physics step does not report several. Teleporting runs a separate routine that suspends movement
 * and gravity for a short time.
 */
#include "game/gameplay/PlayerController.h"

#include "game/gameplay/AreaDetector.h"
#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/LateColorSwitchBoost.h"
#include "game/gameplay/PlayerColor.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/input/GameControlsManager.h"
#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

namespace {

/// Unsigned angle in degrees between a ground normal and the world's gravity (not scaled by the
/// body's gravity scale); 0 when either is (nearly) zero.
float AngleToGravity(platform::Vector2 normal) {
    // Without a current world the fallback still points down, so the angles keep their meaning: a
    // floor normal (0, 1) gives 180, a wall 90 and a ceiling 0.
    const platform::PhysicsWorld* world = platform::PhysicsWorld::Current();
    const platform::Vector2 gravity = world ? world->Gravity() : platform::Vector2{0.0f, -9.81f};
    return platform::Vector2::Angle(normal, gravity);
}

platform::Vector2 GroundNormalOf(const platform::Ref<GroundedCheck>& ground) {
    return ground ? ground->GroundNormal() : platform::Vector2::Zero();
}

}  // namespace

// A missing component is logged but does not stop the setup: the others are still connected, and
// later uses test each reference first.
void PlayerController::Awake() {
    platform::GameObject& object = GetGameObject();
    _transform = &object.GetTransform();
    _playerColor = object.GetComponent<PlayerColor>();
    _groundedCheck = object.GetComponent<GroundedCheck>();
    _playerMovement = object.GetComponent<PlayerMovement>();
    _playerJump = object.GetComponent<PlayerJump>();
    _rigidbody2D = object.GetComponent<platform::Rigidbody2D>();
    if (!_playerColor || !_groundedCheck || !_playerMovement || !_playerJump || !_rigidbody2D)
        platform::Log::Error(
            "[PlayerController] " + object.Name() +
            " lacks one of Rigidbody2D, PlayerColor, GroundedCheck, PlayerMovement, PlayerJump");

    if (PlayerColor* color = _playerColor.Get()) {
        _playerColorDidChangeSubscription = color->PlayerColorDidChangeEvent.Subscribe(
            [this](QuillibarColor newColor, bool) { OnPlayerColorDidChange(newColor); });
    }
    if (GroundedCheck* ground = _groundedCheck.Get()) {
        _groundCollisionEnterSubscription = ground->GroundCollisionEnterEvent.Subscribe(
            [this](const CastHitInfo2D& hit, platform::Vector2, int) { OnGroundCollisionEnter(hit); });
        _notGroundedSubscription = ground->NotGroundedEvent.Subscribe([this] { OnNotGrounded(); });
        _multipleSurfacesSubscription = ground->TouchingMultipleSurfacesWithDifferentTagsEvent.Subscribe(
            [this] { OnTouchingMultipleSurfacesWithDifferentTags(); });
    }
    SetAreaDetector(object.GetComponent<AreaDetector>());
    if (LateColorSwitchBoost* boost = object.GetComponent<LateColorSwitchBoost>()) {
        _lateColorSwitchBoostSubscription =
            boost->LateColorSwitchBoostEvent.Subscribe([this] { OnLateColorSwitchBoost(); });
    }
    // Read once at waking. The respawn routine and the area mask both restore this value, so a
    // gravity scale set elsewhere later is lost at the next restore.
    if (platform::Rigidbody2D* body = _rigidbody2D.Get()) _originalGravityScale = body->GravityScale();
}

void PlayerController::SetAreaDetector(AreaDetector* detector) {
    // Dropping the old connection first keeps two detectors from both driving the runner. Effects
    // the old one has already applied stay until another mask is applied.
    _areaTypeMaskSubscription.Reset();
    if (detector) {
        _areaTypeMaskSubscription =
            detector->AreaTypeMaskDidChangeEvent.Subscribe([this](int mask) { ApplyAreaTypeMask(mask); });
    }
}

// The controls are looked up once here; a manager created later is not connected.
void PlayerController::Start() {
    if (GameControlsManager* controls = GameControlsManager::Instance()) {
        _switchButtonSubscription =
            controls->SwitchButtonWasPressedEvent.Subscribe([this] { OnSwitchButtonPressed(); });
    } else {
        platform::Log::Warning(
            "[PlayerController] no GameControlsManager in the scene; the switch input is not connected");
    }
}

void PlayerController::SetPlayerState(PlayerStateEnum state) {
    // Writing the same state again does nothing, so the shutdown below runs once per entry into
    // `Dead` or `Finished`.
    if (state == _playerState) return;
    _playerState = state;
    if (state != PlayerStateEnum::Finished && state != PlayerStateEnum::Dead) return;

    SetEnabled(false);
    if (PlayerMovement* movement = _playerMovement.Get()) movement->SetEnabled(false);
    if (PlayerJump* jump = _playerJump.Get()) jump->SetEnabled(false);
    if (PlayerColor* color = _playerColor.Get()) color->SetEnabled(false);
    if (state == PlayerStateEnum::Dead) {
        if (platform::Rigidbody2D* body = _rigidbody2D.Get()) body->SetSimulated(false);
        if (platform::GameObject* character = _character.Get()) character->SetActive(false);
    }
}

void PlayerController::MoveToStartPos(platform::Vector3 pos) {
    if (platform::Rigidbody2D* body = _rigidbody2D.Get()) body->SetPosition({pos.x, pos.y});
}

void PlayerController::TeleportToPosition(platform::Vector3 pos, std::optional<QuillibarColor> color) {
    if (platform::Rigidbody2D* body = _rigidbody2D.Get()) body->SetPosition({pos.x, pos.y});
    // Listeners run with the body already moved but before the hold begins, so the velocity they
    // see is still the one from before the teleport.
    PlayerDidTeleportEvent.Invoke();
    StartUniqueRoutine(*this, kRespawnRoutineName, Respawn(color));
}

void PlayerController::SwitchColorToColor(QuillibarColor color) {
    PlayerColor* playerColor = _playerColor.Get();
    if (!playerColor || color == playerColor->CurrentColor()) return;
    playerColor->SetColor(color);
}

// Each stage fetches its references again, since the objects may be destroyed while the routine
// waits.
platform::Routine PlayerController::Respawn(std::optional<QuillibarColor> color) {
    if (PlayerMovement* movement = _playerMovement.Get()) movement->SetEnabled(false);
    if (platform::Rigidbody2D* body = _rigidbody2D.Get()) {
        body->SetGravityScale(0.0f);
        body->SetVelocity(platform::Vector2::Zero());
    }
    co_await platform::WaitForEndOfFrame{};

    // This goes through the direct colour change, so the late-switch clock ends up stopped.
    if (color) SwitchColorToColor(*color);
    co_await platform::WaitForSeconds{kRespawnHoldTime};

    if (PlayerMovement* movement = _playerMovement.Get()) movement->SetEnabled(true);
    if (platform::Rigidbody2D* body = _rigidbody2D.Get()) body->SetGravityScale(_originalGravityScale);
}

// Position and velocity are copied and the effect is shown before the event goes out, because a
// listener may teleport the runner or change its state.
void PlayerController::ReportDeath(platform::Vector2 normal) {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    const platform::Vector2 position = body ? body->Position() : platform::Vector2{};
    const platform::Vector2 velocity = body ? body->Velocity() : platform::Vector2{};
    // The interface pointer is plain and cannot tell whether its component still exists; the
    // reference beside it can, so both are tested.
    if (_groundDeathEffect && _groundDeathEffectObject) {
        const QuillibarColor color = _playerColor ? _playerColor->CurrentColor() : QuillibarColor::Undefined;
        _groundDeathEffect->Present(color, {position.x, position.y, 0.0f}, {normal.x, normal.y, 0.0f},
                                    velocity);
    }
    // Set before raising, so that a rule reached again from inside a listener stays silent.
    _deathHasBeenReportedDuringThisPhysicsStep = true;
    PlayerDidHitDeadlyElementEvent.Invoke(*this);
}

void PlayerController::FixedUpdate() {
    // Cleared before the state test, so deaths reported by contact events after this step count
    // towards the same step until the next clear.
    _deathHasBeenReportedDuringThisPhysicsStep = false;
    if (_playerState != PlayerStateEnum::Playing) return;
    const float step = platform::Time::FixedDeltaTime();
    const QuillibarColor current = _playerColor ? _playerColor->CurrentColor() : QuillibarColor::Undefined;

    // Falling comes first; the `else` keeps the wrong-colour rule from reporting a second death in
    // the same step.
    if (_transform->Position().y < 0.0f) {
        ReportDeath(platform::Vector2::Up());
    } else if (_mustHaveThisColor != QuillibarColor::Undefined && _mustHaveThisColor != current &&
               _mustHaveThisColorTimer > 0.0f && _mustHaveThisColorTimer - step <= 0.0f) {
        ReportDeath(GroundNormalOf(_groundedCheck));
    }

    // Zero means not armed. If another rule has already reported a death when this timer runs out,
    // its own report is dropped, not postponed.
    if (_mustBeNotGroundedTimer > 0.0f) {
        _mustBeNotGroundedTimer -= step;
        if (_mustBeNotGroundedTimer <= 0.0f && !_deathHasBeenReportedDuringThisPhysicsStep)
            ReportDeath(GroundNormalOf(_groundedCheck));
    }

    // The test above looks one step ahead, so the subtraction has to come after it; done earlier,
    // the death would fire a step too soon. With 0.09 s and steps of 0.02 s, the fifth check finds
    // 0.01 left and fires. Once the value is at or below 0 the rule stays quiet until a new
    // contact arms it.
    _mustHaveThisColorTimer -= step;
}

// Sorts a new contact into matching ground, a deadly element or ground of the other colour, in
// that order; neutral ground counts as matching.
void PlayerController::OnGroundCollisionEnter(const CastHitInfo2D& hit) {
    if (_playerState != PlayerStateEnum::Playing) return;
    PlayerColor* color = _playerColor.Get();
    if (!color) return;
    // The entry's tag was read when the contact began; it is the object's tag.
    if (color->DoesTagMatchesPlayerColor(hit.colliderTag)) {
        // Only the switch-on-ground timer is cancelled; a wrong-colour timer already running goes
        // on.
        _mustBeNotGroundedTimer = 0.0f;
    } else if (color->TagIsNotAColorTag(hit.colliderTag)) {
        if (!_deathHasBeenReportedDuringThisPhysicsStep) ReportDeath(GroundNormalOf(_groundedCheck));
    } else {
        // Neutral tags were taken by the first branch, so this yields red or blue.
        _mustHaveThisColor = color->ColorForTag(hit.colliderTag);
        // A running timer is not restarted: a second wrong contact with 0.03 s left changes the
        // required colour but gains no extra time.
        if (_mustHaveThisColorTimer <= 0.0f) _mustHaveThisColorTimer = _deadlyHitTimeTolerance;
    }
}

void PlayerController::OnNotGrounded() { _mustBeNotGroundedTimer = 0.0f; }

void PlayerController::OnTouchingMultipleSurfacesWithDifferentTags() {
    if (_deathHasBeenReportedDuringThisPhysicsStep || _playerState != PlayerStateEnum::Playing) return;
    ReportDeath(GroundNormalOf(_groundedCheck));
}

// Runs for direct colour changes as well as switches, so a colour set on unsuitable ground also
// arms the timer.
void PlayerController::OnPlayerColorDidChange(QuillibarColor newColor) {
    if (_playerState != PlayerStateEnum::Playing) return;
    PlayerColor* color = _playerColor.Get();
    GroundedCheck* ground = _groundedCheck.Get();
    if (!color || !ground) return;
    (void)newColor;  // the colour component already holds it
    const std::string_view tag = ground->GroundTag();
    if (tag.empty() || color->DoesTagMatchesPlayerColor(tag)) return;
    if (ground->NumberOfTouchingGrounds() <= 0) return;
    // A floor or a wall of the old colour starts the timer; a ceiling (normal along gravity) does not.
    if (AngleToGravity(ground->GroundNormal()) > 45.0f && _mustBeNotGroundedTimer <= 0.0f)
        _mustBeNotGroundedTimer = _switchOnGroundTolerance;
}

void PlayerController::OnSwitchButtonPressed() {
    if (_playerState != PlayerStateEnum::Playing) return;
    // Recorded before the switch, so listeners to the colour event already see it as used.
    _colorSwitchWasUsed = true;
    if (PlayerColor* color = _playerColor.Get()) color->SwitchColor();
}

// Each call sets all three effects, so a mask of 0 restores normal running. A mask of 5 (1 + 4)
// turns off acceleration and gravity but leaves friction on.
void PlayerController::ApplyAreaTypeMask(int areaTypeMask) {
    if (PlayerMovement* movement = _playerMovement.Get()) {
        movement->SetDisableAcceleration((areaTypeMask & kAreaNoAcceleration) != 0);
        movement->SetDisableFriction((areaTypeMask & kAreaNoFriction) != 0);
    }
    if (platform::Rigidbody2D* body = _rigidbody2D.Get())
        body->SetGravityScale((areaTypeMask & kAreaNoGravity) != 0 ? 0.0f : _originalGravityScale);
}

}  // namespace game
