#pragma once

#include "game/util/TransformRef.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace game {

/// Background mountains that rise into place whenever enabled: the mesh starts at `_startOffset`
/// and moves to its rest position (zero) along the curve over `_introDuration` seconds.
class BGMountain : public platform::Component {
public:
    BGMountain() : _animationCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    void SetMeshTransform(platform::Transform* mesh) { _meshTransform = mesh; }
    void SetStartOffset(platform::Vector3 offset) { _startOffset = offset; }
    void SetIntroDuration(float seconds) { _introDuration = seconds; }

    void OnEnable() override;

private:
    platform::Routine Rise();

    TransformRef _meshTransform;
    platform::Vector3 _startOffset{0.0f, -5.0f, 0.0f};
    float _introDuration = 2.0f;
    platform::AnimationCurve _animationCurve;
};

}  // namespace game
