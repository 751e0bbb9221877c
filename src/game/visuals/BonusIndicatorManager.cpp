/*
 * Builds notes through the pool's factory, which ties each note's return action to the pool, then
 * places and tilts the note it spawns. The tie is made when a note is built, not each time it is
 * shown.
 */
#include "game/visuals/BonusIndicatorManager.h"

#include "game/visuals/BonusIndicator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace game {

void BonusIndicatorManager::SetTemplate(Template make) {
    // The closures hold the pool's address, so they are valid only while this component stays
    // alive at the same place.
    ObjectPool* pool = &_pool;
    _pool.SetFactory([make = std::move(make), pool]() -> platform::GameObject& {
        platform::GameObject& note = make();
        if (BonusIndicator* indicator = note.GetComponentInChildren<BonusIndicator>(true)) {
            // A weak reference, so a note destroyed before its life ends is not returned.
            platform::Ref<platform::GameObject> noteRef(&note);
            indicator->SetReturn([pool, noteRef] {
                if (platform::GameObject* n = noteRef.Get()) pool->Return(*n);
            });
        }
        return note;
    });
}

platform::GameObject* BonusIndicatorManager::ShowBonus(std::string_view, platform::Color) {
    platform::GameObject* note = _pool.Spawn(GetTransform().Position());
    if (!note) return nullptr;
    platform::Transform& t = note->GetTransform();
    if (t.Parent() != &GetTransform()) t.SetParent(&GetTransform(), false);
    t.SetLocalPosition({});
    const float tilt = _sideSwitch ? platform::CosmeticRandom::Range(-4.0f, 0.0f)
                                   : platform::CosmeticRandom::Range(0.0f, 4.0f);
    _sideSwitch = !_sideSwitch;
    t.SetLocalRotation(platform::Quaternion::Euler(0.0f, 0.0f, tilt));
    return note;
}

}  // namespace game
