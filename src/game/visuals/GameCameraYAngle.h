#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class HorizontalCameraFov;

/// The rig's sideways turn (yaw, degrees about the vertical axis): 29 degrees, less on screens
/// that see wider than the wanted view (half the extra width), but never below 26. Set before the
/// first frame, and again whenever the field of view changes (a resized window).
class GameCameraYAngle : public platform::Component {
public:
    static constexpr float kDefaultYAngle = 29.0f;
    static constexpr float kMinYAngle = 26.0f;

    /// The yaw for a view `currentHorizontalFov` wide where `startHorizontalFov` was wanted.
    static float YAngleFor(float currentHorizontalFov, float startHorizontalFov, float defaultYAngle = kDefaultYAngle,
                           float minYAngle = kMinYAngle);

    void SetHorizontalCameraFov(HorizontalCameraFov* fov) { _horizontalCameraFOV = fov; }
    void SetDefaultYAngle(float degrees) { _defaultYAngle = degrees; }
    void SetMinYAngle(float degrees) { _minYAngle = degrees; }

    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    platform::Ref<HorizontalCameraFov> _horizontalCameraFOV;
    float _defaultYAngle = kDefaultYAngle;
    float _minYAngle = kMinYAngle;
    float _appliedFov = -1.0f;
};

}  // namespace game
