/*
 * Builds one coil on waking through a factory supplied by the caller, then copies this object's
 * local pose onto it.
 */
#include "game/gameplay/InstantiateSpringVisual.h"

#include "game/gameplay/SpringVisual.h"
#include "game/util/EnableOnVisible.h"
#include "platform/core/GameObject.h"

namespace game {

void InstantiateSpringVisual::Awake() {
    // Calling an empty `std::function` throws, so a missing template ends here and `Instance()`
    // stays null.
    if (!_springVisualTemplate) return;
    platform::Transform& own = GetTransform();
    platform::GameObject* parent = own.Parent() ? &own.Parent()->GetGameObject() : nullptr;
    SpringVisual& visual = _springVisualTemplate(parent);
    platform::Transform& t = visual.GetTransform();
    t.SetLocalPosition(own.LocalPosition());
    t.SetLocalRotation(own.LocalRotation());
    t.SetLocalScale(own.LocalScale());
    visual.Setup(_target.Get(), _enableOnVisible.Get());
    _instance = &visual;
}

}  // namespace game
