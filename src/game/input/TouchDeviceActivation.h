#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace game {

// Objects shown or hidden by the kind of device, decided when the component is created. This
// platform counts as a touch device (the mouse is a finger), so the touch variants act and the
// non-touch ones do nothing.

/// Activates `_object` at creation.
class ActivateOnTouchDevices : public platform::Component {
public:
    void SetObject(platform::GameObject* object) { _object = object; }
    void Awake() override;

private:
    platform::Ref<platform::GameObject> _object;
};

/// Deactivates its own object at creation.
class DeactivateOnTouchDevices : public platform::Component {
public:
    void Awake() override;
};

/// Would activate `_object` on a device without touch; does nothing here.
class ActivateOnNonTouchDevices : public platform::Component {
public:
    void SetObject(platform::GameObject* object) { _object = object; }

private:
    platform::Ref<platform::GameObject> _object;
};

/// Would deactivate its own object on a device without touch; does nothing here.
class DeactivateOnNonTouchDevices : public platform::Component {};

}  // namespace game
