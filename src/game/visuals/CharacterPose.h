#pragma once

#include "game/util/TransformRef.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// Poses the runner's character from its animator, frame by frame: the running cycle (legs and
/// arms swinging with the running layer's clip, so the foot events land with the feet), the
/// jump (tucked while rising, spread while falling: flying), the skating crouch with the board
/// tilted by "SkateAngle", a squash on landing and a duck under a ceiling. Weights between the
/// poses ease over a few frames. It also sets the animator's speed to "RunningSpeed" while the
/// running layer has weight, and holds it still in the air so no footsteps sound there.
class CharacterPose : public platform::Component {
public:
    struct Parts {
        platform::Transform* model = nullptr;  ///< the body's root, raised and leaned
        platform::Transform* torso = nullptr;
        platform::Transform* head = nullptr;
        platform::Transform* armLeft = nullptr;
        platform::Transform* armRight = nullptr;
        platform::Transform* legLeft = nullptr;
        platform::Transform* legRight = nullptr;
        platform::Transform* board = nullptr;
    };
    void SetParts(const Parts& parts);

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Ref<platform::Animator> _animator;
    TransformRef _model, _torso, _head, _armLeft, _armRight, _legLeft, _legRight, _board;
    float _run = 0.0f;
    float _air = 0.0f;
    float _skate = 0.0f;
    float _squash = 0.0f;
    float _duck = 0.0f;
    bool _wasGrounded = true;
};

}  // namespace game
