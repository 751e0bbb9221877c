/*
 * Plays the level's finish sequence as a coroutine. Start finds the camera, follow rig and finish
 * gate unless SetParts has supplied them, and Present starts Sequence. That routine records the
 * starting view and gate size, moves the rig, then evaluates all the curves against one shared
 * progress value each frame. It advances on unscaled time, because it slows the game time scale
 * itself.
 */
#include "game/visuals/FinishEffect.h"

#include "game/flow/EnvironmentManager.h"
#include "game/flow/MainGameParts.h"
#include "game/flow/TimeManager.h"
#include "game/gameplay/LevelFinish.h"
#include "game/visuals/GameCameraFollow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
platform::AnimationCurve Keys(std::initializer_list<platform::Keyframe> keys) {
    return platform::AnimationCurve(keys);
}
}  // namespace

// The time slows to a tenth as the white comes up; the camera closes in by a third, rolls a full
// turn in the middle of the sequence, and the finish gate swells and shrinks away.
FinishEffect::FinishEffect()
    : _timeCurve(platform::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.1f)),
      _overlayImageCurve(Keys({{0.0f, 0.0f}, {0.55f, 0.05f}, {1.0f, 1.0f}})),
      _cameraZoomCurve(platform::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.68f)),
      _levelFinishSizeCurve(Keys({{0.0f, 1.0f}, {0.25f, 1.35f}, {0.7f, 1.1f}, {1.0f, 0.6f}})),
      _rotationCurve(platform::AnimationCurve::EaseInOut(0.15f, 0.0f, 0.85f, 1.0f)) {}

void FinishEffect::SetParts(platform::Camera* camera, GameCameraFollow* follow,
                            platform::Transform* levelFinish) {
    _mainCamera = camera;
    _gameCameraFollow = follow;
    _levelFinishTransform = levelFinish;
    // Set even when null parts are passed, so Start does not look up replacements for them.
    _partsSet = true;
}

void FinishEffect::Start() {
    if (_partsSet) return;
    if (MainGameParts* parts = MainGameParts::Instance()) {
        _mainCamera = parts->MainCamera();
        _gameCameraFollow = parts->GetGameCameraFollow();
    }
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        if (LevelFinish* finish = environment->GetLevelFinish())
            _levelFinishTransform = &finish->GetTransform();
}

void FinishEffect::Present(std::function<void()> completion) {
    _overlayActive = true;
    StartRoutine(Sequence(std::move(completion)), "Finish");
}

platform::Routine FinishEffect::Sequence(std::function<void()> completion) {
    float elapsed = 0.0f;
    platform::Camera* camera = _mainCamera.Get();
    // The zoom and size curves are factors, so the starting values are captured once; multiplying
    // the current values each frame would compound them.
    const float startFieldOfView = camera ? camera->FieldOfView() : 60.0f;
    platform::Transform* finish = _levelFinishTransform.Get();
    const platform::Vector3 startScale = finish ? finish->LocalScale() : platform::Vector3::One();
    if (GameCameraFollow* follow = _gameCameraFollow.Get()) {
        // The offset has to be in place before the reset, so that the rig is repositioned with the
        // finish offset and not the old one.
        follow->SetOffset(_finishCameraOffset);
        follow->ResetCameraPos();
    }
    co_await platform::WaitForEndOfFrame{};
    while (elapsed < _duration) {
        const float t = elapsed / _duration;
        _overlayAlpha = _overlayImageCurve.Evaluate(t);
        if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(_timeCurve.Evaluate(t));
        // The references are resolved again every frame, since the camera or the gate may be
        // destroyed while the routine is suspended.
        if (platform::Camera* c = _mainCamera.Get()) {
            c->SetFieldOfView(startFieldOfView * _cameraZoomCurve.Evaluate(t));
            platform::Vector3 euler = c->GetTransform().LocalEulerAngles();
            // The roll curve reaches 1 at t = 0.85, which is 360 degrees: a full turn that leaves
            // the camera upright again.
            euler.z = _rotationCurve.Evaluate(t) * 360.0f;
            c->GetTransform().SetLocalEulerAngles(euler);
        }
        if (platform::Transform* f = _levelFinishTransform.Get()) {
            // A gate that starts at an x scale of 2 is 2 × 1.35 = 2.7 wide at a quarter of the way
            // through.
            const float size = _levelFinishSizeCurve.Evaluate(t);
            f->SetLocalScale({startScale.x * size, startScale.y * size, 1.0f});
        }
        elapsed += platform::Time::UnscaledDeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
    // t stays below 1 in the loop, so the closing overlay and time scale are set here. The field
    // of view and gate size keep the last values the loop gave them.
    if (TimeManager* time = TimeManager::Instance()) time->SetGameTimeScale(1.0f);
    _overlayAlpha = 1.0f;
    if (completion) completion();
}

}  // namespace game
