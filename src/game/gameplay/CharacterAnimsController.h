#pragma once

#include "game/gameplay/GroundedCheck.h"
#include "game/gameplay/PlayerJump.h"
#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace game {

/// Feeds the character's animator from the runner: the jump, the slope under it ("SkateAngle",
/// 0.5 on flat ground, towards 1 uphill and 0 downhill), whether the floor holds it
/// ("FloorGrounded", below 46 degrees) or a ceiling touches it ("CeilingHit"), the smoothed rise
/// and fall ("JumpParam", 0 rising fast, 1 falling fast), the running speed ("RunningSpeed") and
/// the switch between running and skating (the board is shown while skating, and the bool
/// "Skating" says which of the two goes on, for layers that cannot see the triggers). "Jump" is
/// true in the frame of a jump only. Lives on the character object, whose animator it finds at
/// creation.
class CharacterAnimsController : public platform::Component {
public:
    enum class CharacterAnimTypeEnum { Undefined = 0, Running = 1, Skating = 2 };

    static constexpr const char* kJumpParam = "JumpParam";
    static constexpr const char* kFloorGrounded = "FloorGrounded";
    static constexpr const char* kJump = "Jump";
    static constexpr const char* kCeilingHit = "CeilingHit";
    static constexpr const char* kSkateAngle = "SkateAngle";
    static constexpr const char* kSwitchToRunning = "SwitchToRunning";
    static constexpr const char* kSwitchToSkating = "SwitchToSkating";
    static constexpr const char* kRunningSpeed = "RunningSpeed";
    static constexpr const char* kSkating = "Skating";

    /// Scene references; set before the object wakes.
    void SetParts(GroundedCheck* groundCheck, PlayerJump* playerJump, platform::Rigidbody2D* body,
                  SpeedUpPickupPlayerBoost* boost, platform::GameObject* skateObject);
    void SetJumpParamScale(float scale) { _jumpParamScale = scale; }
    void SetVelocitySmooth(float smooth) { _velocitySmooth = smooth; }
    /// Units per second at which "RunningSpeed" is 1.
    void SetNormalXVelocity(float velocity) { _normalXVelocity = velocity; }

    CharacterAnimTypeEnum CharacterAnimType() const { return _characterAnimType; }
    /// Shows or hides the board and fires the matching trigger; the same type again does nothing.
    void SetCharacterAnimType(CharacterAnimTypeEnum type);
    float SmoothSkateAngle() const { return _smoothSkateAngle; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    platform::Ref<GroundedCheck> _groundCheck;
    platform::Ref<PlayerJump> _playerJump;
    platform::Ref<platform::Rigidbody2D> _playerRigidBody;
    platform::Ref<SpeedUpPickupPlayerBoost> _speedUpPickupPlayerBoost;
    platform::Ref<platform::GameObject> _skateGO;
    platform::Ref<platform::Animator> _animator;
    float _jumpParamScale = 0.2f;
    float _velocitySmooth = 2.0f;
    float _normalXVelocity = 4.0f;
    int _jumpParamId = 0, _floorGroundedId = 0, _jumpId = 0, _ceilingHitId = 0, _skateAngleId = 0,
        _switchToRunningId = 0, _switchToSkatingId = 0, _runningSpeedId = 0, _skatingId = 0;
    float _smoothVelocityY = 0.0f;
    float _smoothSkateAngle = 0.0f;
    CharacterAnimTypeEnum _characterAnimType = CharacterAnimTypeEnum::Undefined;
    platform::EventSubscription _jumpSubscription, _skatingStartSubscription, _skatingFinishSubscription;
};

}  // namespace game
