#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

/// Keeps its object at the followed object's position plus `offset`, with each axis whose fixed
/// flag is set held at that axis of `fixedPos`; at creation and after every frame's steps.
class FixedFollow : public platform::Component {
public:
    struct Settings {
        platform::Vector3 offset;
        platform::Vector3 fixedPos;
        bool fixedX = false, fixedY = false, fixedZ = false;
    };

    void SetFollowObject(platform::GameObject* object) { _followObject = object; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();

    platform::Ref<platform::GameObject> _followObject;
    Settings _settings;
};

}  // namespace game
