/*
 * Moves a camera inside a bounded area by finger drags, pinches, the wheel and a glide after
 * release. The drag handlers compare the touches with those of the previous event and hand the
 * smoothed speed to Glide when the last finger leaves. Glide advances a pair of positions in fixed
 * steps, and LateUpdate places the camera between them. Camera moves go through SetCameraPos,
 * which applies the limits.
 */
#include "game/editor/LevelEditorScrolling.h"

#include <algorithm>
#include <cmath>

#include "game/flow/TimeManager.h"
#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

constexpr const char* kGlideRoutine = "Glide";

bool FingerStaysDown(const platform::Touch& touch) {
    return touch.phase != platform::TouchPhaseEnum::Ended &&
           touch.phase != platform::TouchPhaseEnum::Canceled;
}

}  // namespace

platform::Camera* LevelEditorScrolling::GetCamera() const { return _camera.Get(); }

void LevelEditorScrolling::SetCamera(platform::Camera* camera) { _camera = camera; }

void LevelEditorScrolling::SetArea(const Area& area) { _area = area; }

void LevelEditorScrolling::Awake() { _timeManager = TimeManager::Instance(); }

platform::Vector3 LevelEditorScrolling::CameraPos() const {
    const platform::Camera* camera = _camera.Get();
    return camera ? camera->GetTransform().Position() : platform::Vector3{};
}

void LevelEditorScrolling::SetCameraPos(platform::Vector3 position) {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    position.x = platform::Mathf::Clamp(position.x, _area.minX, _area.minX + _area.width);
    position.y = platform::Mathf::Clamp(position.y, _area.minY, _area.minY + _area.height);
    // The depth range lies on the negative side of z = 0: minZ 5 and depth 20 allow z from -25 to
    // -5.
    position.z = platform::Mathf::Clamp(position.z, -_area.minZ - _area.depth, -_area.minZ);
    camera->GetTransform().SetPosition(position);
}

// Averages the fingers in screen pixels, then converts once: (100, 200) and (300, 400) give (200,
// 300). No finger or no camera gives the origin, so callers check the count first.
platform::Vector3 LevelEditorScrolling::TouchCentre() const {
    const int count = platform::Input::TouchCount();
    const platform::Camera* camera = _camera.Get();
    if (count == 0 || !camera) return {};
    platform::Vector2 sum;
    for (int i = 0; i < count; ++i) {
        const platform::Vector2 position = platform::Input::GetTouch(i).position;
        sum.x += position.x;
        sum.y += position.y;
    }
    const float n = static_cast<float>(count);
    return camera->ScreenToWorldPoint({sum.x / n, sum.y / n, CameraPos().z});
}

// Measures only the first two touches, in pixels; further fingers are ignored.
float LevelEditorScrolling::TouchPerimeter() const {
    if (platform::Input::TouchCount() < 2) return 0.0f;
    return platform::Vector2::Distance(platform::Input::GetTouch(0).position,
                                       platform::Input::GetTouch(1).position);
}

// Both steps are needed: with the flag left on, LateUpdate would keep putting the camera back on
// the glide's last positions during the next drag.
void LevelEditorScrolling::StopGlide() {
    _decelerating = false;
    StopUniqueRoutine(*this, kGlideRoutine);
}

void LevelEditorScrolling::OnPointerDown(platform::PointerEventData&) { StopGlide(); }

void LevelEditorScrolling::OnBeginDrag(platform::PointerEventData&) {
    const int count = platform::Input::TouchCount();
    if (count > 0) {
        const platform::Vector3 centre = TouchCentre(), camera = CameraPos();
        // The converted point moves along with the camera, so subtracting the camera leaves the
        // fingers' own movement.
        _prevCameraOffset = {centre.x - camera.x, centre.y - camera.y};
    }
    _draggingVelocity = {};
    _prevDragTime = platform::Time::TimeSinceLevelLoad();
    _prevTouchPerimeter.reset();
    _prevNumberOfTouches = count;
}

void LevelEditorScrolling::OnDrag(platform::PointerEventData&) {
    const float now = platform::Time::TimeSinceLevelLoad();
    const int count = platform::Input::TouchCount();
    if (count > 0) {
        const platform::Vector3 centre = TouchCentre(), camera = CameraPos();
        const platform::Vector2 offset{centre.x - camera.x, centre.y - camera.y};
        // A finger added or lifted moves the centre: start again from there, so nothing jumps.
        if (count != _prevNumberOfTouches) _prevCameraOffset = offset;
        const platform::Vector2 moved{offset.x - _prevCameraOffset.x, offset.y - _prevCameraOffset.y};
        // Events that share one time still move the camera but give no speed sample, which would
        // divide by zero.
        if (now > _prevDragTime) {
            const float dt = now - _prevDragTime;
            _draggingVelocity.x += (moved.x / dt - _draggingVelocity.x) * kDragVelocitySmoothing;
            _draggingVelocity.y += (moved.y / dt - _draggingVelocity.y) * kDragVelocitySmoothing;
        }
        SetCameraPos({camera.x + moved.x, camera.y + moved.y, camera.z});
        _prevDragTime = now;
        _prevCameraOffset = offset;
    }
    if (count >= 2) {
        const float perimeter = TouchPerimeter();
        // Two fingers on one pixel give no measure of the pinch (and would divide by zero).
        if (_prevTouchPerimeter && *_prevTouchPerimeter >= kMinTouchPerimeter) {
            const platform::Vector3 camera = CameraPos();
            // Spreading from 200 to 220 pixels gives 2 - 1.1 = 0.9, so z goes from -10 to -9,
            // nearer to z = 0; closing to 180 gives 1.1 and -11.
            SetCameraPos({camera.x, camera.y, camera.z * (2.0f - perimeter / *_prevTouchPerimeter)});
        }
        _prevTouchPerimeter = perimeter;
    } else {
        _prevTouchPerimeter.reset();
    }
    _prevNumberOfTouches = count;
}

void LevelEditorScrolling::OnEndDrag(platform::PointerEventData&) {
    // A finger lifted while another still holds the level leaves the camera to that one.
    for (int i = 0; i < platform::Input::TouchCount(); ++i)
        if (FingerStaysDown(platform::Input::GetTouch(i))) return;
    // A finger that rested before the release leaves an old speed behind, as no drag event came to
    // lower it; dropping it keeps the camera where it is.
    if (platform::Time::TimeSinceLevelLoad() - _prevDragTime > kMaxTimeBeforeReleaseToTriggerDeceleration)
        _draggingVelocity = {};
    if (_draggingVelocity.SqrMagnitude() > kMinVelocitySqrMagnitudeForDeceleration)
        StartUniqueRoutine(*this, kGlideRoutine, Glide(_draggingVelocity));
}

void LevelEditorScrolling::OnScroll(platform::PointerEventData& data) {
    const platform::Vector3 camera = CameraPos();
    // Steps multiply, so a step back undoes a step forward unless the limits cut one of them; a
    // delta of 0 leaves z unchanged.
    SetCameraPos({camera.x, camera.y, camera.z * std::pow(kWheelZoomPerStep, data.scrollDelta.y)});
    // A camera resting after a glide is placed from the glide's positions: they take the zoom.
    const float z = CameraPos().z;
    _prevCameraPhysicsPos.z = z;
    _cameraPhysicsPos.z = z;
}

platform::Routine LevelEditorScrolling::Glide(platform::Vector2 velocity) {
    // Stays set when the loop ends, so LateUpdate keeps placing the camera from the last two
    // positions until StopGlide.
    _decelerating = true;
    _cameraPhysicsPos = CameraPos();
    // Both start here, so the frames before the first step show the camera where it is.
    _prevCameraPhysicsPos = _cameraPhysicsPos;
    while (velocity.SqrMagnitude() > kGlideStopVelocitySqrMagnitude) {
        co_await platform::WaitForFixedUpdate{};
        const float step = platform::Time::FixedDeltaTime();
        _prevCameraPhysicsPos = _cameraPhysicsPos;
        // These positions are not clamped; at an edge they run on while LateUpdate holds the
        // camera at the limit.
        _cameraPhysicsPos.x += velocity.x * step;
        _cameraPhysicsPos.y += velocity.y * step;
        velocity.x *= kGlideDecayPerStep;
        velocity.y *= kGlideDecayPerStep;
    }
}

void LevelEditorScrolling::LateUpdate() {
    if (!_decelerating) return;
    const TimeManager* time = _timeManager.Get();
    // Frames fall between fixed steps: t = 0.25 shows a quarter of the way from the previous to
    // the current position. Without a time manager t is 1, the current one.
    const float t = platform::Mathf::Clamp01(time ? time->InterpolationParam() : 1.0f);
    SetCameraPos(platform::Vector3::Lerp(_prevCameraPhysicsPos, _cameraPhysicsPos, t));
}

}  // namespace game
