/*
 * Keeps builder functions by name for each application and runs one to author every new copy.
 */
#include "platform/core/Templates.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

Templates& Templates::Current() { return Application::Current().Statics<Templates>(); }

void Templates::Register(std::string name, Builder builder) {
    _builders[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) const { return _builders.contains(std::string(name)); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent) const {
    auto it = _builders.find(std::string(name));
    // A registered but empty builder counts as missing, since calling an empty std::function
    // throws.
    if (it == _builders.end() || !it->second) {
        Log::Error("[Templates] no template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Declared before the root is created, so its scope spans the whole build.
    AwakeBatch batch;
    GameObject& root =
        GameObject::Create(std::string(name).append("(Clone)"), parent ? &parent->GetGameObject() : nullptr);
    it->second(root);
    // Set again because the builder may have renamed the root.
    root.SetName(std::string(name).append("(Clone)"));
    return &root;
}

}  // namespace platform
