#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

/// Follows another object: fixed axes exactly, the others easing towards the followed
/// position + offset by clamp(frame time × speed, 0, 1) after every frame's steps.
class FlexyFollow : public platform::Component {
public:
    struct Settings {
        float followSpeed = 2.0f;
        platform::Vector3 offset;
        bool fixedXOffset = false;
        bool fixedYOffset = false;
        bool fixedZOffset = false;
        bool useLocalPosition = false;
    };

    void SetFollowObject(platform::Transform* followObject) {
        _followObject = followObject ? &followObject->GetGameObject() : nullptr;
    }
    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    void Start() override;
    void LateUpdate() override;

private:
    platform::Vector3 Read(const platform::Transform& t) const;
    void Write(platform::Vector3 position);

    platform::Ref<platform::GameObject> _followObject;
    Settings _settings;
};

}  // namespace game
