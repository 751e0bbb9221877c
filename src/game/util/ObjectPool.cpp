#include "game/util/ObjectPool.h"

#include "platform/core/GameObject.h"

namespace game {

platform::GameObject* ObjectPool::Make(bool deactivate) {
    if (!_factory) return nullptr;
    platform::GameObject& instance = _factory();
    if (deactivate) instance.SetActive(false);
    if (_instances.size() == _instances.capacity()) _instances.reserve(_instances.size() * 2 + 8);
    _instances.emplace_back(&instance);
    return &instance;
}

void ObjectPool::Prewarm(std::size_t count) {
    // All are active together for a moment, so that the lists of what is enabled (renderers, say)
    // grow once here and not when a burst takes many of them at once.
    const std::size_t first = _instances.size();
    while (_instances.size() < count)
        if (!Make(false)) break;
    for (std::size_t i = first; i < _instances.size(); ++i)
        if (platform::GameObject* instance = _instances[i].Get()) instance->SetActive(false);
}

platform::GameObject* ObjectPool::Spawn(platform::Vector3 position) {
    platform::GameObject* free = nullptr;
    for (auto& ref : _instances) {
        platform::GameObject* instance = ref.Get();
        if (instance && !instance->ActiveSelf()) {
            free = instance;
            break;
        }
    }
    if (!free) free = Make(true);
    if (!free) return nullptr;
    free->GetTransform().SetPosition(position);
    free->SetActive(true);
    return free;
}

void ObjectPool::Return(platform::GameObject& instance) {
    for (auto& ref : _instances)
        if (ref.Get() == &instance) {
            instance.SetActive(false);
            return;
        }
}

std::size_t ObjectPool::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& ref : _instances)
        if (const platform::GameObject* instance = ref.Get(); instance && instance->ActiveSelf()) ++n;
    return n;
}

}  // namespace game
