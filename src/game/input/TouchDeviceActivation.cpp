/*
 * Applies the touch variants in Awake: one activates a referenced object if present, the other
 * deactivates its own.
 */
#include "game/input/TouchDeviceActivation.h"

#include "platform/core/GameObject.h"

namespace game {

void ActivateOnTouchDevices::Awake() {
    if (platform::GameObject* object = _object.Get()) object->SetActive(true);
}

void DeactivateOnTouchDevices::Awake() { GetGameObject().SetActive(false); }

}  // namespace game
