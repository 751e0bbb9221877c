/*
 * Translates the runner's physics and events into animator parameters. Jump and skating changes
 * arrive through subscriptions held only while the component is enabled; slope, contact and speed
 * are polled in every `Update`. Slope and vertical speed are eased over frames, so their smoothed
 * values carry over from one `Update` to the next. `LateUpdate` then takes back the jump flag.
 */
#include "game/gameplay/CharacterAnimsController.h"

#include <cmath>

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

using platform::Animator;
using platform::Mathf::Clamp;
using platform::Mathf::Clamp01;

void CharacterAnimsController::SetParts(GroundedCheck* groundCheck, PlayerJump* playerJump,
                                        platform::Rigidbody2D* body, SpeedUpPickupPlayerBoost* boost,
                                        platform::GameObject* skateObject) {
    _groundCheck = groundCheck;
    _playerJump = playerJump;
    _playerRigidBody = body;
    _speedUpPickupPlayerBoost = boost;
    _skateGO = skateObject;
}

void CharacterAnimsController::Awake() {
    _animator = GetGameObject().GetComponent<Animator>();
    _jumpParamId = Animator::StringToHash(kJumpParam);
    _floorGroundedId = Animator::StringToHash(kFloorGrounded);
    _jumpId = Animator::StringToHash(kJump);
    _ceilingHitId = Animator::StringToHash(kCeilingHit);
    _skateAngleId = Animator::StringToHash(kSkateAngle);
    _switchToRunningId = Animator::StringToHash(kSwitchToRunning);
    _switchToSkatingId = Animator::StringToHash(kSwitchToSkating);
    _runningSpeedId = Animator::StringToHash(kRunningSpeed);
    _skatingId = Animator::StringToHash(kSkating);
    // 0.5 is the flat pose; starting from 0 would ease the board out of the full downhill pose.
    _smoothSkateAngle = 0.5f;
}

void CharacterAnimsController::OnEnable() {
    // Parts are looked up at this moment: a missing one is skipped, and one set later is not
    // listened to until the next enable.
    if (PlayerJump* jump = _playerJump.Get())
        _jumpSubscription = jump->PlayerDidJumpEvent.Subscribe([this](int) {
            if (Animator* animator = _animator.Get()) animator->SetBool(_jumpId, true);
        });
    if (SpeedUpPickupPlayerBoost* boost = _speedUpPickupPlayerBoost.Get()) {
        _skatingStartSubscription = boost->SkatingDidStartEvent.Subscribe(
            [this] { SetCharacterAnimType(CharacterAnimTypeEnum::Skating); });
        _skatingFinishSubscription = boost->SkatingDidFinishEvent.Subscribe(
            [this] { SetCharacterAnimType(CharacterAnimTypeEnum::Running); });
    }
}

void CharacterAnimsController::OnDisable() {
    _jumpSubscription.Reset();
    _skatingStartSubscription.Reset();
    _skatingFinishSubscription.Reset();
}

void CharacterAnimsController::SetCharacterAnimType(CharacterAnimTypeEnum type) {
    // The type starts as `Undefined`, so the first request for `Running` gets past this check and
    // does hide the board.
    if (type == _characterAnimType) return;
    _characterAnimType = type;
    Animator* animator = _animator.Get();
    platform::GameObject* skate = _skateGO.Get();
    // A trigger is used up by the first layer that takes it; the bool lasts for every layer.
    if (animator && animator->HasParameter(_skatingId))
        animator->SetBool(_skatingId, type == CharacterAnimTypeEnum::Skating);
    if (type == CharacterAnimTypeEnum::Skating) {
        if (skate) skate->SetActive(true);
        if (animator) animator->SetTrigger(_switchToSkatingId);
    } else if (type == CharacterAnimTypeEnum::Running) {
        if (skate) skate->SetActive(false);
        if (animator) animator->SetTrigger(_switchToRunningId);
    }
}

void CharacterAnimsController::Update() {
    Animator* animator = _animator.Get();
    GroundedCheck* ground = _groundCheck.Get();
    platform::Rigidbody2D* body = _playerRigidBody.Get();
    // With a part gone the animator keeps the last values it was given.
    if (!animator || !ground || !body) return;
    const float dt = platform::Time::DeltaTime();

    // Both flags stay false in the air and on ground between 46 and 120 degrees, such as a wall at
    // 90.
    bool floorGrounded = false;
    bool ceilingHit = false;
    if (!ground->IsGrounded()) {
        // In the air the board eases back to flat. At 60 frames per second each frame closes a
        // tenth of the gap; the clamp keeps a frame longer than 1/6 s from overshooting.
        _smoothSkateAngle += (0.5f - _smoothSkateAngle) * Clamp01(dt * 6.0f);
    } else {
        const platform::Vector2 normal = ground->GroundNormal();
        // A zero normal has no direction to measure, so it counts as flat floor with angle 0.
        const float a = normal.SqrMagnitude() > 0.0f
                            ? platform::Vector2::Angle(normal, platform::Vector2{0.0f, 1.0f})
                            : 0.0f;
        ceilingHit = a > 120.0f;
        if (a < 46.0f) {
            floorGrounded = true;
            // A normal leaning towards negative x means ground rising towards positive x. A 30
            // degree slope gives 0.5 + 30/90 = 0.83 uphill and 0.17 downhill; the clamp matters
            // only between 45 and 46 degrees, where the result would leave the range.
            const float target = Clamp01(normal.x < 0.0f ? 0.5f + a / 90.0f : 0.5f - a / 90.0f);
            _smoothSkateAngle += (target - _smoothSkateAngle) * Clamp01(dt * 6.0f);
        }
        // Steeper ground leaves the board's angle as it was.
    }
    animator->SetFloat(_skateAngleId, _smoothSkateAngle);
    animator->SetBool(_ceilingHitId, ceilingHit);
    animator->SetBool(_floorGroundedId, floorGrounded);

    const platform::Vector2 velocity = body->Velocity();
    _smoothVelocityY += (velocity.y - _smoothVelocityY) * Clamp01(dt * _velocitySmooth);
    // With the default scale of 0.2, rising at 2.5 units per second gives 0, no vertical speed 0.5
    // and falling at 2.5 gives 1; faster motion stays at the ends.
    animator->SetFloat(_jumpParamId, Clamp01(0.5f - _jumpParamScale * _smoothVelocityY));
    // With the default of 4, a speed of 6 or more gives 1.5; standing still or moving backwards
    // gives 0.05, so the value never reaches zero.
    animator->SetFloat(_runningSpeedId, Clamp(velocity.x / _normalXVelocity, 0.05f, 1.5f));
}

void CharacterAnimsController::LateUpdate() {
    // The jump handler only sets the bool, so without this it would stay true after the first
    // jump.
    if (Animator* animator = _animator.Get()) animator->SetBool(_jumpId, false);
}

}  // namespace game
