/*
 * Chooses the material a renderer draws with and ties the renderer to the current application's
 * registry. Enabling lists it, adds it to the visibility index and watches its transform;
 * disabling undoes this. In between, transform changes reach the index through GeometryChanged,
 * which marks the bounds to be taken again.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    // The own instance wins in ActiveMaterial, so a copy of the old material would hide the new
    // one.
    _instanceMaterial.reset();
}

Material& Renderer::GetMaterial() {
    if (!_instanceMaterial) {
        if (_sharedMaterial) {
            _instanceMaterial = std::make_shared<Material>(*_sharedMaterial);
            _instanceMaterial->SetName(_sharedMaterial->Name() + " (Instance)");
        } else {
            _instanceMaterial = std::make_shared<Material>("Standard", "Default (Instance)");
        }
    }
    return *_instanceMaterial;
}

const Material* Renderer::ActiveMaterial() const {
    return _instanceMaterial ? _instanceMaterial.get() : _sharedMaterial.get();
}

void Renderer::OnEnable() {
    RenderRegistry& registry = RenderRegistry::Current();
    auto& list = registry.renderers;
    if (std::find(list.begin(), list.end(), this) != list.end()) return;
    list.push_back(this);
    _registry = &registry;
    _enableOrder = ++registry.enables;
    // Room for every renderer to be seen and to change visibility in one render.
    if (registry.visible.capacity() < list.size()) registry.visible.reserve(list.size() * 2);
    if (registry.seen.capacity() < list.size()) registry.seen.reserve(list.size() * 2);
    registry.index.Add(*this);
    GetTransform().AddWatcher(*this);
}

void Renderer::OnDisable() {
    RenderRegistry& registry = RenderRegistry::Current();
    std::erase(registry.renderers, this);
    if (_registry) {
        // The watcher goes first, so that no transform change can mark a renderer the index has
        // already dropped.
        GetTransform().RemoveWatcher(*this);
        registry.index.Remove(*this);
        std::erase(registry.seen, this);
        _seenInRender = 0;
        _registry = nullptr;
    }
    // IsVisible turns false at once; only the callback waits for the next render.
    if (_isVisible) {
        _isVisible = false;
        std::erase(registry.visible, this);
        registry.pendingInvisible.emplace_back(this);
    }
}

void Renderer::GeometryChanged() {
    // Does nothing while disabled, as `_registry` is null then; OnEnable adds the renderer to the
    // index afresh.
    if (_registry) _registry->index.MarkMoved(*this);
}

}  // namespace platform
