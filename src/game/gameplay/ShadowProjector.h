#pragma once

#include "game/util/TransformRef.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics2D.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game {

/// The runner's blob shadow, after every frame's steps: a ray straight down from the runner over
/// 5 units finds the ground (height 0 when nothing is there); the projector sits 0.52 above the
/// runner and reaches down to the ground (`FarClipPlane`, at least 0.01). The shadow itself is a
/// soft dark disc laid on the ground under the runner, fading as the runner rises, and hidden
/// while the character is hidden (after a death).
class ShadowProjector : public platform::Component {
public:
    static constexpr float kOffset = 0.52f;
    static constexpr float kRayLength = 5.0f;

    /// `projector`: the object placed above the runner; `disc`: the shadow drawn on the ground
    /// (a child of the projector); `character`: hidden with it.
    void SetParts(platform::Transform* playerTransform, platform::GameObject* projector,
                  platform::GameObject* disc, platform::GameObject* character, int platformsLayerMask) {
        _playerTransform = playerTransform;
        _shadowProjector = projector;
        _disc = disc;
        _character = character;
        _platformsLayerMask = platformsLayerMask;
    }

    float FarClipPlane() const { return _farClipPlane; }

    void LateUpdate() override;

private:
    TransformRef _playerTransform;
    platform::Ref<platform::GameObject> _shadowProjector;
    platform::Ref<platform::GameObject> _disc;
    platform::Ref<platform::GameObject> _character;
    int _platformsLayerMask = 0;
    float _farClipPlane = kOffset + 0.1f;
    platform::RaycastHit2D _hits[1];
};

}  // namespace game
