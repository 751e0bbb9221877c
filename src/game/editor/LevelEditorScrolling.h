#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventData.h"

namespace platform {
class Camera;
}

namespace game {

class TimeManager;

/// Moves the level editor's camera with the fingers: one or more fingers pan (the level stays
/// under them), two pinch to zoom, and a flick glides on, slowing down, after the fingers lift.
/// The mouse is finger 0; its wheel zooms too.
///
/// Sits on a full-screen interface element that takes rays, so it gets the pointer and drag
/// events of every finger that lands on it. The camera looks along +z at the level (z = 0) and
/// stays inside the allowed box: x in [minX, minX + width], y in [minY, minY + height], z in
/// [−minZ − depth, −minZ]. The glide moves in physics steps and is drawn between them with the
/// scene's `TimeManager` (found at creation; without one the latest step is shown).
class LevelEditorScrolling : public platform::Component,
                             public platform::IPointerDownHandler,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler,
                             public platform::IScrollHandler {
public:
    /// A release that comes later than this (seconds of scaled time) after the last move does
    /// not glide.
    static constexpr float kMaxTimeBeforeReleaseToTriggerDeceleration = 0.1f;
    /// Squared drag speed (world units per second) a release needs to glide.
    static constexpr float kMinVelocitySqrMagnitudeForDeceleration = 4.0f;
    /// The glide ends once its squared speed is this small.
    static constexpr float kGlideStopVelocitySqrMagnitude = 0.1f;
    /// Share of the glide's speed kept at each physics step.
    static constexpr float kGlideDecayPerStep = 0.92f;
    /// How much of a new drag speed goes into the smoothed one at each drag step.
    static constexpr float kDragVelocitySmoothing = 0.7f;
    /// The camera's z is multiplied by this per wheel step away from the player (closer in).
    static constexpr float kWheelZoomPerStep = 0.9f;
    /// Below this distance between two fingers (pixels) a pinch is not measured: the zoom stays.
    static constexpr float kMinTouchPerimeter = 1.0f;

    /// The allowed box of the camera; lengths in world units.
    struct Area {
        float minX = 0.0f, minY = 0.0f;
        float minZ = 2.0f;
        float width = 100.0f, height = 50.0f;
        float depth = 15.0f;
    };

    platform::Camera* GetCamera() const;
    void SetCamera(platform::Camera* camera);
    void SetArea(const Area& area);
    const Area& GetArea() const { return _area; }

    /// The camera's position.
    platform::Vector3 CameraPos() const;
    /// Moves the camera to `position` clamped into the allowed box.
    void SetCameraPos(platform::Vector3 position);
    /// Whether the glide drives the camera (from a flick until the next finger comes down).
    bool Decelerating() const { return _decelerating; }

    void Awake() override;
    void LateUpdate() override;

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void OnScroll(platform::PointerEventData& data) override;

private:
    /// The mean screen position of all fingers, as a world point at the camera's own z taken as
    /// the depth: a point as far behind the camera as the level lies in front of it, so it
    /// moves against the fingers and moving the camera by its change keeps the level under them.
    /// (0, 0, 0) without fingers.
    platform::Vector3 TouchCentre() const;
    /// Pixels between the first two fingers; 0 with fewer.
    float TouchPerimeter() const;
    void StopGlide();
    platform::Routine Glide(platform::Vector2 velocity);

    platform::Ref<platform::Camera> _camera;
    platform::Ref<TimeManager> _timeManager;
    Area _area;

    platform::Vector2 _prevCameraOffset;
    std::optional<float> _prevTouchPerimeter;
    bool _decelerating = false;
    platform::Vector2 _draggingVelocity;
    float _prevDragTime = 0.0f;
    int _prevNumberOfTouches = 0;
    platform::Vector3 _prevCameraPhysicsPos, _cameraPhysicsPos;
};

}  // namespace game
