/*
 * Looks up the main camera once, in Start; when that camera is missing, the object keeps its
 * rotation.
 */
#include "game/util/Billboard.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace game {

void Billboard::Start() { _camera = platform::Camera::Main(); }

void Billboard::LateUpdate() {
    platform::Camera* camera = _camera.Get();
    if (!camera) return;
    GetTransform().LookAt(camera->GetTransform().Position());
}

}  // namespace game
