/*
 * Converts a wanted horizontal view into the vertical angle given to the camera, keeps that above
 * a minimum, and applies it again when the aspect changes.
 */
#include "game/visuals/HorizontalCameraFov.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace game {

using platform::Mathf::kDeg2Rad;
using platform::Mathf::kRad2Deg;

HorizontalCameraFov::Fov HorizontalCameraFov::ForAspect(float aspect, float horizontalFov, float minVerticalFov) {
    // At 16:9, 115 degrees across needs about 82.9 vertical. At an aspect of 2 it needs only 76.3,
    // so the minimum of 80 applies and the view widens to about 118.4.
    float vertical = 2.0f * std::atan(std::tan(horizontalFov * 0.5f * kDeg2Rad) / aspect) * kRad2Deg;
    vertical = std::max(vertical, minVerticalFov);
    const float horizontal = 2.0f * std::atan(aspect * std::tan(vertical * 0.5f * kDeg2Rad)) * kRad2Deg;
    return {vertical, horizontal};
}

void HorizontalCameraFov::Awake() {
    _camera = GetGameObject().GetComponent<platform::Camera>();
    Apply();
}

void HorizontalCameraFov::Refresh() {
    if (platform::Camera* camera = _camera.Get(); camera && camera->Aspect() != _appliedAspect) Apply();
}

void HorizontalCameraFov::Apply() {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    // Refresh compares only this, so angles set after Awake take effect at the next aspect change.
    _appliedAspect = camera->Aspect();
    const Fov fov = ForAspect(_appliedAspect, _horizontalFOV, _minVerticalFOV);
    _currentHorizontalFOV = fov.horizontal;
    camera->SetFieldOfView(fov.vertical);
}

}  // namespace game
