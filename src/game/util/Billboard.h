#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Camera;
}

namespace game {

/// Turns its object to face the main camera after every frame's steps, only while a renderer of
/// its object is seen: disabled when it wakes, enabled when the object becomes visible, disabled
/// when it becomes invisible. The camera is found before its first frame step.
class Billboard : public platform::Component {
public:
    void Awake() override { SetEnabled(false); }
    void Start() override;
    void LateUpdate() override;
    void OnBecameVisible() override { SetEnabled(true); }
    void OnBecameInvisible() override { SetEnabled(false); }

private:
    platform::Ref<platform::Camera> _camera;
};

}  // namespace game
