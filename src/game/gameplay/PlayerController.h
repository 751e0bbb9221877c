#pragma once

#include <optional>

#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace platform

namespace game {

class PlayerColor;
class GroundedCheck;
class PlayerMovement;
class PlayerJump;
class AreaDetector;
class LateColorSwitchBoost;
struct CastHitInfo2D;

/// What the controller asks of the effect shown at every death: a burst at a point. The ground
/// death effect implements it; the controller relies on nothing it returns.
class GroundDeathPresenter {
public:
    /// `pos` and `normal` in world space (z 0); `prevRigidbody2DVelocity` world units per second.
    virtual void Present(QuillibarColor playerColor, platform::Vector3 pos, platform::Vector3 normal,
                         platform::Vector2 prevRigidbody2DVelocity) = 0;

protected:
    ~GroundDeathPresenter() = default;
};

/// Decides when the runner dies. Joins what the other runner components report (colour, ground
/// contacts, area effects, the switch input) and applies the death rules:
///
/// - a height below 0 kills at once;
/// - touching anything whose tag is no ground tag (a deadly element) kills at once;
/// - touching grounds of different tags at once kills at once;
/// - touching ground of the other colour kills unless the runner has that colour when
///   `_deadlyHitTimeTolerance` runs out;
/// - switching colour while standing on ground that does not match the new colour kills unless,
///   within `_switchOnGroundTolerance`, the runner leaves all ground or touches matching ground.
///
/// It never ends the attempt itself: every death goes out through `PlayerDidHitDeadlyElementEvent`
/// (at most one per physics step) and the gameplay manager decides what follows.
///
/// Finds `Rigidbody2D`, `PlayerColor`, `GroundedCheck`, `PlayerMovement` and `PlayerJump` on its
/// own object at creation, so they must be added before it wakes (or in the same `AwakeBatch`).
/// An `AreaDetector` and a `LateColorSwitchBoost` on the object are found then too, when present,
/// and feed `ApplyAreaTypeMask` and `OnLateColorSwitchBoost`; `SetAreaDetector` connects an area
/// detector elsewhere in the scene. `SetGroundDeathEffect` and `SetCharacter` take the scene
/// references.
class PlayerController : public platform::Component {
public:
    enum class PlayerStateEnum {
        Undefined = 0,
        Playing = 1,
        Dead = 2,
        Finished = 3,
    };

    /// Area effect bits, as the area detector reports them.
    static constexpr int kAreaNoAcceleration = 1;
    static constexpr int kAreaNoFriction = 2;
    static constexpr int kAreaNoGravity = 4;

    static constexpr float kDefaultDeadlyHitTimeTolerance = 0.09f;
    static constexpr float kDefaultSwitchOnGroundTolerance = 0.1f;
    /// Seconds of scaled time the runner is held still after a teleport.
    static constexpr float kRespawnHoldTime = 0.15f;
    static constexpr const char* kRespawnRoutineName = "Respawn";

    /// Raised by `TeleportToPosition`.
    platform::Event<> PlayerDidTeleportEvent;
    /// Raised at every death, inside the physics step or one of its reports. Listeners may move
    /// the body (teleport) or change the state.
    platform::Event<PlayerController&> PlayerDidHitDeadlyElementEvent;
    /// Re-raises the late colour switch boost's kick.
    platform::Event<> PlayerDidPerformLateColorSwitchBoostEvent;

    PlayerStateEnum PlayerState() const { return _playerState; }
    /// Writing `Finished` disables this controller, the movement, the jump and the colour;
    /// `Dead` does the same and also stops the body's simulation and hides the character. Writing
    /// `Playing` or `Undefined` only stores the value (a new attempt reloads the scene).
    void SetPlayerState(PlayerStateEnum state);

    /// True once the player pressed the colour switch while playing in this attempt.
    bool ColorSwitchWasUsed() const { return _colorSwitchWasUsed; }

    /// Places the body at (pos.x, pos.y). Raises nothing.
    void MoveToStartPos(platform::Vector3 pos);
    /// Places the body at (pos.x, pos.y), raises `PlayerDidTeleportEvent`, then (re)starts the
    /// respawn routine: the runner is held without movement and gravity until the end of the
    /// frame, takes `color` (when given and different), and moves again 0.15 s later. The death
    /// timers are not reset.
    void TeleportToPosition(platform::Vector3 pos, std::optional<QuillibarColor> color = std::nullopt);
    /// Sets the colour directly (`initialChange` true, no late-switch window); equal colour: nothing.
    void SwitchColorToColor(QuillibarColor color);

    /// Scene configuration, seconds.
    void SetDeadlyHitTimeTolerance(float seconds) { _deadlyHitTimeTolerance = seconds; }
    float DeadlyHitTimeTolerance() const { return _deadlyHitTimeTolerance; }
    void SetSwitchOnGroundTolerance(float seconds) { _switchOnGroundTolerance = seconds; }
    float SwitchOnGroundTolerance() const { return _switchOnGroundTolerance; }

    /// The effect shown at every death (a component implementing `GroundDeathPresenter`); optional.
    template <typename Effect>
    void SetGroundDeathEffect(Effect* effect) {
        _groundDeathEffectObject = effect;
        _groundDeathEffect = effect;
    }
    /// The runner's visual object, hidden on death; optional.
    void SetCharacter(platform::GameObject* character) { _character = character; }

    /// Listens to `detector`'s mask changes instead of the one found at creation; null disconnects.
    void SetAreaDetector(AreaDetector* detector);

    /// The area effects around the runner (bits `kAreaNoAcceleration`, `kAreaNoFriction`,
    /// `kAreaNoGravity`), applied in every state. The area detector's change event calls this.
    void ApplyAreaTypeMask(int areaTypeMask);
    /// The late colour switch boost gave a kick: re-raised as
    /// `PlayerDidPerformLateColorSwitchBoostEvent`.
    void OnLateColorSwitchBoost() { PlayerDidPerformLateColorSwitchBoostEvent.Invoke(); }

    /// The switch input: while playing, records the use and switches the colour.
    void OnSwitchButtonPressed();

    // Timers, for the runner's effects and tests (seconds; the wrong-colour timer goes below 0).
    QuillibarColor MustHaveThisColor() const { return _mustHaveThisColor; }
    float MustHaveThisColorTimer() const { return _mustHaveThisColorTimer; }
    float MustBeNotGroundedTimer() const { return _mustBeNotGroundedTimer; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void ReportDeath(platform::Vector2 normal);
    void OnGroundCollisionEnter(const CastHitInfo2D& hit);
    void OnNotGrounded();
    void OnTouchingMultipleSurfacesWithDifferentTags();
    void OnPlayerColorDidChange(QuillibarColor newColor);
    platform::Routine Respawn(std::optional<QuillibarColor> color);

    platform::Ref<platform::Component> _groundDeathEffectObject;
    GroundDeathPresenter* _groundDeathEffect = nullptr;
    platform::Ref<platform::GameObject> _character;
    float _deadlyHitTimeTolerance = kDefaultDeadlyHitTimeTolerance;
    float _switchOnGroundTolerance = kDefaultSwitchOnGroundTolerance;
    bool _colorSwitchWasUsed = false;

    platform::Ref<PlayerColor> _playerColor;
    platform::Ref<GroundedCheck> _groundedCheck;
    platform::Ref<PlayerMovement> _playerMovement;
    platform::Ref<PlayerJump> _playerJump;
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    platform::Transform* _transform = nullptr;
    float _originalGravityScale = 1.0f;

    PlayerStateEnum _playerState = PlayerStateEnum::Undefined;
    QuillibarColor _mustHaveThisColor = QuillibarColor::Undefined;
    float _mustHaveThisColorTimer = 0.0f;
    float _mustBeNotGroundedTimer = 0.0f;
    bool _deathHasBeenReportedDuringThisPhysicsStep = false;

    platform::EventSubscription _playerColorDidChangeSubscription;
    platform::EventSubscription _groundCollisionEnterSubscription;
    platform::EventSubscription _notGroundedSubscription;
    platform::EventSubscription _multipleSurfacesSubscription;
    platform::EventSubscription _switchButtonSubscription;
    platform::EventSubscription _areaTypeMaskSubscription;
    platform::EventSubscription _lateColorSwitchBoostSubscription;
};

}  // namespace game
