#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

/// A scene object: name, tag, layer, active flag, a transform and the components on it.
/// Created through `GameObject::Create` (into the scene being built, else the active scene)
/// or `Scene::CreateObject`; owned by its scene; destroyed through `Destroy`.
class GameObject : public Object {
public:
    static constexpr int kDefaultLayer = 0;

    /// Creates a root object, or a child of `parent` in the parent's scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    /// Layer 0 to 31; the physics layer of the object's colliders.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    /// Adds a component constructed from `args`; it wakes at once unless a batch is open.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        static_cast<Component&>(ref)._steps = Component::StepsOf<T>();
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
                return typed;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
        return result;
    }
    /// This object first, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : _transform.Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        CollectInChildren<T>(result, includeInactive);
        return result;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* found = t->GetGameObject().GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Application;
    friend class Scene;
    friend class Transform;
    friend class Component;

    GameObject(std::string name, Scene& scene);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();
    template <typename T>
    void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (const auto& component : _components)
            if (auto* typed = dynamic_cast<T*>(component.get())) result.push_back(typed);
        for (Transform* child : _transform.Children())
            child->GetGameObject().CollectInChildren<T>(result, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = kDefaultLayer;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

/// Requests the destruction of an object (with its children) or a component at the end of
/// the frame. Weak references read as none from then on.
void Destroy(GameObject& object);
void Destroy(Component& component);
/// Keeps a root object (and its children) alive across replacing scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace platform
