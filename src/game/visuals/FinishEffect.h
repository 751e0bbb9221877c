#pragma once

#include <functional>

#include "game/util/TransformRef.h"
#include "game/visuals/GameCameraFollow.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/render/Camera.h"

namespace game {

/// The finish sequence, over `Duration()` seconds of real time (so its length does not depend on
/// the game time scale it drives): the camera moves in closer (the follow offset becomes
/// the finish offset and the rig jumps there), zooms by the zoom curve and rolls a turn by the
/// roll curve, the finish gate swells by the size curve, the game slows down and the screen
/// whitens; then the time scale is 1 again and the completion action is called, once. The camera,
/// follow rig and finish gate come from the scene's parts before the first frame; any may be
/// missing. The overlay is kept for the renderer.
class FinishEffect : public platform::Component {
public:
    static constexpr float kDefaultDuration = 2.0f;
    static constexpr platform::Vector3 kFinishCameraOffset{-0.3f, 0.0f, -1.3f};

    FinishEffect();

    void Present(std::function<void()> completion);

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool OverlayActive() const { return _overlayActive; }
    float OverlayAlpha() const { return _overlayAlpha; }
    /// Where the follow rig aims during the sequence (its `offset`): (−0.3, 0, −1.3) unless set;
    /// a rig whose offset z is the camera's whole distance sets a distance of its own.
    void SetFinishCameraOffset(platform::Vector3 offset) { _finishCameraOffset = offset; }
    platform::Vector3 FinishCameraOffset() const { return _finishCameraOffset; }
    /// Overrides what is found before the first frame.
    void SetParts(platform::Camera* camera, GameCameraFollow* follow, platform::Transform* levelFinish);

    void Start() override;

private:
    platform::Routine Sequence(std::function<void()> completion);

    platform::AnimationCurve _timeCurve;
    platform::AnimationCurve _overlayImageCurve;
    platform::AnimationCurve _cameraZoomCurve;
    platform::AnimationCurve _levelFinishSizeCurve;
    platform::AnimationCurve _rotationCurve;
    float _duration = kDefaultDuration;
    platform::Vector3 _finishCameraOffset = kFinishCameraOffset;
    platform::Ref<platform::Camera> _mainCamera;
    platform::Ref<GameCameraFollow> _gameCameraFollow;
    TransformRef _levelFinishTransform;
    bool _partsSet = false;
    bool _overlayActive = false;
    float _overlayAlpha = 0.0f;
};

}  // namespace game
