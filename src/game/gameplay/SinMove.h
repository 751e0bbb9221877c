#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// Swings a decoration about its start position on a cosine driven by the runner's progress:
/// with c = `CosineFactor`, the local position is start + offset × c on all three axes. Tied to
/// the runner's x rather than to time, so the swing is the same on every attempt and stops when
/// the runner stops. Moves after every frame's steps.
///
/// Settings are read when the component starts. The runner comes from the scene's
/// `MainGameParts` unless one is given with `SetPlayerTransform`; without a runner the object
/// stays where it was authored.
class SinMove : public platform::Component {
public:
    /// cos(speed × 2π × progress + timingOffset × π): one full swing per 1 / speed units of
    /// progress; a timing offset of 1 starts at the opposite end (−1 instead of 1).
    /// `progress` is in world units; computed in double so a long level keeps its phase.
    static float CosineFactor(float speed, float timingOffset, double progress);

    /// Full swing from the start position, world units (local to the parent), default none.
    void SetOffset(platform::Vector3 offset) { _offset = offset; }
    /// Swings per unit of runner progress, default 1.
    void SetSpeed(float speed) { _speed = speed; }
    /// Phase shift in half swings, default 0.
    void SetTimingOffset(float timingOffset) { _timingOffset = timingOffset; }
    /// The runner's transform; overrides the one from `MainGameParts`.
    void SetPlayerTransform(platform::Transform* playerTransform);

    platform::Vector3 StartPos() const { return _startPos; }

    void Start() override;
    void LateUpdate() override;

private:
    platform::Vector3 _offset;
    float _speed = 1.0f;
    float _timingOffset = 0.0f;
    platform::Transform* _transform = nullptr;
    /// The runner object, held weakly through its transform's owner.
    platform::Ref<platform::GameObject> _playerObject;
    platform::Vector3 _startPos;
};

}  // namespace game
