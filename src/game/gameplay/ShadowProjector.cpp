/*
 * Casts one ray down from the runner each frame and places both the projector and the ground disc
 * from the result. Without a runner or projector nothing moves; without a disc only the projector
 * part runs.
 */
#include "game/gameplay/ShadowProjector.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace game {

void ShadowProjector::LateUpdate() {
    platform::Transform* player = _playerTransform.Get();
    platform::GameObject* projector = _shadowProjector.Get();
    if (!player || !projector) return;
    const platform::Vector3 p = player->Position();
    const int hits =
        platform::Physics2D::Raycast({p.x, p.y}, {0.0f, -1.0f}, kRayLength, _hits, 1, _platformsLayerMask);
    const float ground = hits > 0 ? _hits[0].point.y : 0.0f;
    // Below the ground it would reach upwards; a projector's far plane stays in front of it.
    _farClipPlane = std::max(p.y - ground + kOffset + 0.1f, 0.01f);
    projector->GetTransform().SetPosition({p.x, p.y + kOffset, p.z});

    platform::GameObject* disc = _disc.Get();
    if (!disc) return;
    const platform::GameObject* character = _character.Get();
    // A missing character counts as visible. A missed ray hides the disc, although the projector
    // still uses ground height 0.
    const bool shown = (!character || character->ActiveInHierarchy()) && hits > 0;
    if (disc->ActiveSelf() != shown) disc->SetActive(shown);
    if (!shown) return;
    const float height = std::max(p.y - ground, 0.0f);
    // The disc shrinks with height: 2 units up gives 1 - 0.36 = 0.64, and from about 3.6 units it
    // stays at 0.35.
    const float size = std::clamp(1.0f - height * 0.18f, 0.35f, 1.0f);
    disc->GetTransform().SetPosition({p.x, ground + 0.015f, p.z});
    disc->GetTransform().SetLocalScale({size, 1.0f, size});
}

}  // namespace game
