/*
 * Poses the character's body parts straight from animator state instead of from keyed clips.
 * SetParts hands over the transforms and Awake finds the animator; each late update then reads the
 * grounded, ceiling, layer weight and float parameters, eases them into weights kept between
 * frames, and sums fixed angles scaled by those weights into local transforms. Results are written
 * as absolute values, so nothing accumulates in the transforms. The weights are the only memory of
 * earlier frames.
 */
#include "game/visuals/CharacterPose.h"

#include <cmath>

#include "game/gameplay/CharacterAnimsController.h"
#include "game/gameplay/PlayerMeshController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

namespace {

using platform::Quaternion;
using platform::Vector3;

// The names come from CharacterAnimsController, so the reads here follow the same parameters it
// declares.
constexpr int kJumpParamId = platform::Animator::StringToHash(CharacterAnimsController::kJumpParam);
constexpr int kFloorGroundedId = platform::Animator::StringToHash(CharacterAnimsController::kFloorGrounded);
constexpr int kCeilingHitId = platform::Animator::StringToHash(CharacterAnimsController::kCeilingHit);
constexpr int kSkateAngleId = platform::Animator::StringToHash(CharacterAnimsController::kSkateAngle);
constexpr int kRunningSpeedId = platform::Animator::StringToHash(CharacterAnimsController::kRunningSpeed);

// The clamp keeps a long frame from overshooting: at rate 9, a dt of 0.2 gives 1.8, clamped to 1,
// which lands exactly on the target.
float Ease(float current, float target, float rate, float dt) {
    return current + (target - current) * platform::Mathf::Clamp01(dt * rate);
}

// Replaces the whole local rotation, with y at zero, and skips a part that is null.
void Turn(platform::Transform* t, float aboutZ, float aboutX = 0.0f) {
    if (t) t->SetLocalRotation(Quaternion::Euler(aboutX, 0.0f, aboutZ));
}

}  // namespace

void CharacterPose::SetParts(const Parts& parts) {
    _model = parts.model;
    _torso = parts.torso;
    _head = parts.head;
    _armLeft = parts.armLeft;
    _armRight = parts.armRight;
    _legLeft = parts.legLeft;
    _legRight = parts.legRight;
    _board = parts.board;
}

void CharacterPose::Awake() { _animator = GetGameObject().GetComponent<platform::Animator>(); }

void CharacterPose::LateUpdate() {
    platform::Animator* animator = _animator.Get();
    if (!animator) return;
    const float dt = platform::Time::DeltaTime();
    const bool skating = animator->GetCurrentAnimatorStateInfo(0).IsName("Skating");
    const bool grounded = animator->GetBool(kFloorGroundedId);
    const float runWeight = animator->LayerCount() > PlayerMeshController::kRunningLayer
                                ? animator->GetLayerWeight(PlayerMeshController::kRunningLayer)
                                : 0.0f;
    // Half weight is the cut-off. At speed 0 the running clip's time stands still, so the phase
    // read below holds too.
    animator->SetSpeed(runWeight > 0.5f ? animator->GetFloat(kRunningSpeedId) : 0.0f);

    // Only the change from air to floor starts a squash. It is eased in the same frame, so at 60
    // frames a second the first one shown is 0.85.
    if (grounded && !_wasGrounded) _squash = 1.0f;
    _wasGrounded = grounded;
    _squash = Ease(_squash, 0.0f, 9.0f, dt);
    _skate = Ease(_skate, skating ? 1.0f : 0.0f, 10.0f, dt);
    _air = Ease(_air, grounded ? 0.0f : 1.0f, 14.0f, dt);
    // Uses the skate weight eased just above, so running fades out as skating fades in: at a skate
    // weight of 0.25, a full layer weight aims for 0.75.
    _run = Ease(_run, runWeight * (1.0f - _skate), 12.0f, dt);
    _duck = Ease(_duck, animator->GetBool(kCeilingHitId) ? 1.0f : 0.0f, 12.0f, dt);

    // The running cycle from the running layer's clip: the left leg is fully forward a quarter
    // of the way through, where the clip's left foot event is.
    const float phase =
        animator->GetCurrentAnimatorStateInfo(PlayerMeshController::kRunningLayer).normalizedTime;
    // A phase of 0.25 gives 1, the left leg's forward extreme. Whole loops counted in the phase
    // make no difference to the sine.
    const float wave = std::sin(phase * 2.0f * platform::Mathf::kPI);
    // Peaks twice a cycle, at phases 0 and 0.5 as the legs pass each other, and is 0 when they are
    // furthest apart.
    const float lift = std::fabs(std::cos(phase * 2.0f * platform::Mathf::kPI));
    const float jumpParam = animator->GetFloat(kJumpParamId);  // 0 rising, 1 falling
    // Tuck and spread always add up to the air weight: a jump parameter of 0.25 in full flight
    // gives 0.75 and 0.25.
    const float tuck = (1.0f - jumpParam) * _air;
    const float spread = jumpParam * _air;

    const float legSwing = 38.0f * wave * _run;
    const float legLeft = legSwing + 55.0f * tuck - 20.0f * spread + 18.0f * _skate;
    const float legRight = -legSwing + 25.0f * tuck + 28.0f * spread - 14.0f * _skate;
    Turn(_legLeft.Get(), legLeft);
    Turn(_legRight.Get(), legRight);
    // The sign is opposite to the leg swing, so each arm swings against the leg on its own side.
    const float armSwing = -45.0f * wave * _run;
    Turn(_armLeft.Get(), armSwing - 150.0f * spread - 40.0f * tuck + 35.0f * _skate, -10.0f - 25.0f * _skate);
    Turn(_armRight.Get(), -armSwing - 120.0f * spread - 60.0f * tuck - 35.0f * _skate,
         10.0f + 25.0f * _skate);

    if (platform::Transform* model = _model.Get()) {
        const float bob = 0.035f * lift * _run;
        // On the board, the 0.06 crouch is outweighed by the 0.075 lift, leaving the model 0.015
        // up.
        const float crouch = 0.06f * _skate + 0.05f * _squash + 0.08f * _duck;
        const float onBoard = 0.075f * _skate;
        model->SetLocalPosition({0.0f, bob - crouch + onBoard, 0.0f});
        const float lean = -10.0f * _run - 8.0f * _skate + 10.0f * tuck;
        model->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, lean));
        // A full squash scales the height to 0.88 and both widths to 1.06, which roughly keeps the
        // body's volume.
        const float s = 0.12f * _squash;
        model->SetLocalScale({1.0f + s * 0.5f, 1.0f - s, 1.0f + s * 0.5f});
    }
    if (platform::Transform* head = _head.Get())
        head->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 6.0f * _run - 12.0f * _duck));
    if (platform::Transform* board = _board.Get()) {
        // A parameter of 0.5 is level; 0 and 1 tilt the board by -45 and 45 degrees.
        const float tilt = (animator->GetFloat(kSkateAngleId) - 0.5f) * 90.0f;
        board->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, tilt));
    }
}

}  // namespace game
