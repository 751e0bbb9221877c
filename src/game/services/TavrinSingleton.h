#pragma once

#include <string>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

/// The service framework's base for its one-per-process components. `T` names itself with a
/// `static constexpr const char* kTypeName` (its full name, "game::TavrinStore").
///
/// `Instance` finds the held component, else one in the loaded scenes, else makes a scene object
/// named after the type with a `T` (logged as a warning). The first component made holds the
/// place and survives scene loads; a second one logs "[TavrinSingleton] <type> was a duplicate
/// singleton!" and destroys its scene object. The held instance belongs to the application.
template <typename T>
class TavrinSingleton : public platform::Component {
public:
    static T* Instance() {
        Held& held = platform::Application::Current().Statics<Held>();
        if (T* instance = held.instance.Get()) return instance;
        if (T* found = platform::FindObjectOfType<T>()) {
            held.instance = found;
            return found;
        }
        platform::Log::Warning(std::string("[TavrinSingleton<") + T::kTypeName +
                               ">] no instance in the loaded scenes: creating a scene object for it");
        platform::GameObject& object = platform::GameObject::Create(T::kTypeName);
        T& made = object.AddComponent<T>();
        if (!held.instance) held.instance = &made;
        return held.instance.Get();
    }

    /// This component is the held instance.
    bool IsValidSingleton() const {
        return platform::Application::Current().Statics<Held>().instance.Get() == this;
    }
    /// The type's own set-up; nothing in the base.
    virtual void Initialize() {}

    void Awake() override {
        Held& held = platform::Application::Current().Statics<Held>();
        if (T* other = held.instance.Get(); other && other != this) {
            platform::Log::Warning(std::string("[TavrinSingleton] ") + T::kTypeName +
                                   " was a duplicate singleton!");
            platform::Destroy(GetGameObject());
            return;
        }
        platform::Transform* root = &GetGameObject().GetTransform();
        while (root->Parent()) root = root->Parent();
        platform::DontDestroyOnLoad(root->GetGameObject());
        held.instance = static_cast<T*>(this);
    }

protected:
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool value) { _isInitialized = value; }

private:
    struct Held {
        platform::Ref<T> instance;
    };
    bool _isInitialized = false;
};

}  // namespace game
