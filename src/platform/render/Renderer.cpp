#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RenderRegistry.h"

namespace platform {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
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
    auto& list = RenderRegistry::Current().renderers;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Renderer::OnDisable() {
    RenderRegistry& registry = RenderRegistry::Current();
    std::erase(registry.renderers, this);
    if (_isVisible) {
        _isVisible = false;
        registry.pendingInvisible.emplace_back(this);
    }
}

}  // namespace platform
