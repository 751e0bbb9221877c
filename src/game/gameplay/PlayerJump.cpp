/*
 * Turns the held jump input into upward motion, one physics step at a time: a press sets the
 * vertical speed, holding adds a force that is rescaled each step, and release ends the jump. A
 * jump counter and a button-released flag decide what a press does, and both are also changed by
 * the ground contact event.
 */
#include "game/gameplay/PlayerJump.h"

#include <algorithm>

#include "game/gameplay/GroundedCheck.h"
#include "game/input/GameControlsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

void PlayerJump::Awake() {
    _groundCheck = GetGameObject().GetComponent<GroundedCheck>();
    _rigidbody2D = GetGameObject().GetComponent<platform::Rigidbody2D>();
    _gameControlsManager = GameControlsManager::Instance();
    if (!_rigidbody2D) platform::Log::Error("[PlayerJump] no Rigidbody2D on " + GetGameObject().Name());
    if (GroundedCheck* groundCheck = _groundCheck.Get()) {
        _groundCollisionEnterSubscription = groundCheck->GroundCollisionEnterEvent.Subscribe(
            [this](const CastHitInfo2D&, platform::Vector2, int) { OnGroundCollisionEnter(); });
    } else {
        platform::Log::Error("[PlayerJump] no GroundedCheck on " + GetGameObject().Name());
    }
}

// The button counts as released here, so one already held when the component is enabled can start
// a jump.
void PlayerJump::OnEnable() {
    _numberOfJumpsSinceGrounded = 0;
    _didReleaseJumpButton = true;
    _isJumping = false;
    _jumpButtonIsActiveTimer = 0.0f;
}

bool PlayerJump::JumpInputHeld() {
    // The controls may be created after the runner (scene build order); look again until found.
    if (!_gameControlsManager) _gameControlsManager = GameControlsManager::Instance();
    GameControlsManager* controls = _gameControlsManager.Get();
    return controls && controls->JumpHeldInStep();
}

void PlayerJump::FixedUpdate() {
    platform::Rigidbody2D* body = _rigidbody2D.Get();
    if (!body) return;
    const float dt = platform::Time::FixedDeltaTime();

    // Landing reset, held off for a moment after a ground jump.
    _canGroundTimer -= dt;
    // Clamped to exactly 0 because the landing tests compare with 0.
    if (_canGroundTimer < 0.0f) _canGroundTimer = 0.0f;
    if (_canGroundTimer == 0.0f && _groundCheck && _groundCheck->IsGrounded())
        _numberOfJumpsSinceGrounded = 0;

    const bool held = JumpInputHeld();
    if (held) {
        _jumpButtonIsActiveTimer += dt;
    } else {
        _jumpButtonIsActiveTimer = 0.0f;
    }

    // The limit itself is let through so that holding the last jump still adds force. A further
    // press in the air also gets here, but release left the energy at 0, so it adds nothing and
    // just clears the released flag.
    if (held && _numberOfJumpsSinceGrounded <= kMaxNumberOfJumps) {
        if (_numberOfJumpsSinceGrounded < kMaxNumberOfJumps && _didReleaseJumpButton) {
            _isJumping = true;
            const int jumpsBefore = _numberOfJumpsSinceGrounded;
            // Listeners receive the count before this jump, 0 for the first since landing.
            PlayerDidJumpEvent.Invoke(jumpsBefore);
            ++_numberOfJumpsSinceGrounded;
            _jumpEnergy = _startJumpEnergy;
            // Without this pause, a ground check still reporting contact in the next steps would
            // reset the counter and grant an extra jump.
            if (jumpsBefore == 0) _canGroundTimer = kCanGroundTimeInterval;
            platform::Vector2 v = body->Velocity();
            // Falling speed is replaced, while a rise faster than the jump is kept.
            v.y = std::max(v.y, _jumpVelocity);
            body->SetVelocity(v);
        } else {
            body->AddForce(platform::Vector2{0.0f, _jumpEnergy}, platform::Rigidbody2D::ForceModeEnum::Force);
        }
        _didReleaseJumpButton = false;
        // Also applied in the starting step, so a start energy of 100 and a factor of 0.9 would
        // give a first force of 90.
        _jumpEnergy *= _jumpEnergyDepletionMul;
        return;
    }

    if (!held && !_didReleaseJumpButton) {
        _jumpEnergy = 0.0f;
        _didReleaseJumpButton = true;
        _isJumping = false;
        PlayerDidFinishJumpEvent.Invoke();
    }
}

void PlayerJump::OnGroundCollisionEnter() {
    if (_canGroundTimer != 0.0f) return;
    // A press made just before landing after the air jump becomes the next ground jump.
    if (_numberOfJumpsSinceGrounded == kMaxNumberOfJumps &&
        _jumpButtonIsActiveTimer < kCanPressJumpBeforeGroundedThreshold)
        _didReleaseJumpButton = true;
    _numberOfJumpsSinceGrounded = 0;
}

}  // namespace game
