#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody2D;
}

namespace game {

class GroundedCheck;
class GameControlsManager;
struct CastHitInfo2D;

/// Turns the held jump input of the controls into a ground jump and one air jump. Each starts
/// with an upward speed of at least `_jumpVelocity` and is sustained, while the input stays held,
/// by an upward force that starts at `_startJumpEnergy` × `_jumpEnergyDepletionMul` and halves
/// every step; releasing the input cuts it at once. Short taps give low jumps, long presses high
/// ones.
///
/// Needs a `Rigidbody2D` and a `GroundedCheck` on its object, found at creation, and the scene's
/// `GameControlsManager` (found at creation, or at the first step when it is created later).
/// Its jump state resets whenever it is enabled.
class PlayerJump : public platform::Component {
public:
    /// Seconds after a ground jump during which touching ground does not reset the jump count,
    /// so a quick second press is the air jump and not another ground jump.
    static constexpr float kCanGroundTimeInterval = 0.05f;
    static constexpr int kMaxNumberOfJumps = 2;
    /// A press held for less than this (seconds) when the runner lands after its air jump starts
    /// a new ground jump at once.
    static constexpr float kCanPressJumpBeforeGroundedThreshold = 0.2f;

    static constexpr float kDefaultStartJumpEnergy = 10.0f;
    static constexpr float kDefaultJumpVelocity = 4.0f;
    static constexpr float kDefaultJumpEnergyDepletionMul = 0.5f;

    /// A jump started; the argument is the number of jumps since the runner was last grounded,
    /// before this one (0 for the ground jump, 1 for the air jump). Raised in the physics step.
    platform::Event<int> PlayerDidJumpEvent;
    /// The jump input was released (raised in the first physics step after the release).
    platform::Event<> PlayerDidFinishJumpEvent;

    /// Scene configuration. Force units (mass × world units per second squared).
    void SetStartJumpEnergy(float energy) { _startJumpEnergy = energy; }
    /// World units per second.
    void SetJumpVelocity(float velocity) { _jumpVelocity = velocity; }
    void SetJumpEnergyDepletionMul(float factor) { _jumpEnergyDepletionMul = factor; }

    int NumberOfJumpsSinceGrounded() const { return _numberOfJumpsSinceGrounded; }
    /// From a jump's start until the input is released.
    bool IsJumping() const { return _isJumping; }
    /// Seconds the jump input has been held without a break.
    float JumpButtonIsActiveTime() const { return _jumpButtonIsActiveTimer; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool JumpInputHeld();
    void OnGroundCollisionEnter();

    float _startJumpEnergy = kDefaultStartJumpEnergy;
    float _jumpVelocity = kDefaultJumpVelocity;
    float _jumpEnergyDepletionMul = kDefaultJumpEnergyDepletionMul;
    float _jumpEnergy = 0.0f;
    float _canGroundTimer = 0.0f;
    int _numberOfJumpsSinceGrounded = 0;
    bool _didReleaseJumpButton = true;
    bool _isJumping = false;
    float _jumpButtonIsActiveTimer = 0.0f;
    platform::Ref<GroundedCheck> _groundCheck;
    platform::Ref<platform::Rigidbody2D> _rigidbody2D;
    platform::Ref<GameControlsManager> _gameControlsManager;
    platform::EventSubscription _groundCollisionEnterSubscription;
};

}  // namespace game
