/*
 * Turns the rig about the vertical axis by an angle derived from the view that HorizontalCameraFov
 * reports, recomputing it only when that view changes.
 */
#include "game/visuals/GameCameraYAngle.h"

#include <algorithm>

#include "game/visuals/HorizontalCameraFov.h"
#include "platform/core/GameObject.h"

namespace game {

float GameCameraYAngle::YAngleFor(float currentHorizontalFov, float startHorizontalFov, float defaultYAngle,
                                  float minYAngle) {
    // With 115 wanted and 119 seen, the yaw is 29 - 2 = 27; from 121 on, the minimum of 26 holds.
    return std::max(minYAngle, defaultYAngle - 0.5f * (currentHorizontalFov - startHorizontalFov));
}

void GameCameraYAngle::Start() { Apply(); }

void GameCameraYAngle::LateUpdate() {
    HorizontalCameraFov* fov = _horizontalCameraFOV.Get();
    if (!fov) return;
    fov->Refresh();  // whichever of the two runs first, the yaw sees this frame's view
    if (fov->CurrentHorizontalFov() != _appliedFov) Apply();
}

void GameCameraYAngle::Apply() {
    HorizontalCameraFov* fov = _horizontalCameraFOV.Get();
    if (!fov) return;
    // Kept as an exact copy, so the plain float comparison in LateUpdate differs only after a new
    // value was applied.
    _appliedFov = fov->CurrentHorizontalFov();
    const float yaw = YAngleFor(fov->CurrentHorizontalFov(), fov->StartHorizontalFov(), _defaultYAngle, _minYAngle);
    platform::Transform& t = GetTransform();
    platform::Vector3 euler = t.LocalEulerAngles();
    t.SetLocalEulerAngles({euler.x, yaw, euler.z});
}

}  // namespace game
