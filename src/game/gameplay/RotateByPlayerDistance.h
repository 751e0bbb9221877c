#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// A decoration that tilts from a start to an end rotation (Euler angles, degrees) as the runner
/// comes within `startDistance` units of a pivot `distanceOffset` units before the object,
/// eased by a curve; with `stopWhenPlayerIsOnTheRightSide` it stays at the end rotation once the
/// runner has passed the pivot. The runner comes from the scene's `MainGameParts` before the
/// first frame, unless set.
class RotateByPlayerDistance : public platform::Component {
public:
    struct Settings {
        platform::Vector3 startRotation;
        platform::Vector3 endRotation;
        float startDistance = 5.0f;
        float distanceOffset = 0.5f;
        bool stopWhenPlayerIsOnTheRightSide = false;
    };

    RotateByPlayerDistance() : _rotationCurve(platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)) {}

    /// Set before it wakes: the start rotation is applied then.
    void SetSettings(const Settings& settings) { _settings = settings; }
    void SetRotationCurve(platform::AnimationCurve curve) { _rotationCurve = std::move(curve); }
    void SetPlayer(platform::GameObject* player) { _player = player; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    Settings _settings;
    platform::AnimationCurve _rotationCurve;
    platform::Ref<platform::GameObject> _player;
    float _posX = 0.0f;
};

}  // namespace game
