#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
}

namespace game {

/// Gives the camera on its object the vertical field of view that shows the wanted horizontal
/// view on the current screen shape, but never less than a minimum vertical view: screens up to
/// an aspect of about 1.87 see exactly 115 degrees across, wider ones see more. Angles in
/// degrees. Applied when it wakes, and again when the camera's aspect changes (a resized window).
class HorizontalCameraFov : public platform::Component {
public:
    static constexpr float kDefaultHorizontalFov = 115.0f;
    static constexpr float kDefaultMinVerticalFov = 80.0f;

    /// The vertical view for `aspect` (width ÷ height) and the horizontal view it gives.
    struct Fov {
        float vertical;
        float horizontal;
    };
    static Fov ForAspect(float aspect, float horizontalFov = kDefaultHorizontalFov,
                         float minVerticalFov = kDefaultMinVerticalFov);

    void SetHorizontalFov(float degrees) { _horizontalFOV = degrees; }
    void SetMinVerticalFov(float degrees) { _minVerticalFOV = degrees; }
    float StartHorizontalFov() const { return _horizontalFOV; }
    float CurrentHorizontalFov() const { return _currentHorizontalFOV; }

    /// Applies the view again if the camera's aspect changed since it was last applied.
    void Refresh();

    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    void Apply();

    float _horizontalFOV = kDefaultHorizontalFov;
    float _minVerticalFOV = kDefaultMinVerticalFov;
    float _currentHorizontalFOV = kDefaultHorizontalFov;
    float _appliedAspect = 0.0f;
    platform::Ref<platform::Camera> _camera;
};

}  // namespace game
