/*
 * Creates scene objects, derives each one's effective active state from its ancestors, and passes
 * lifetime requests on to the current application. A scene owns its objects through unique
 * pointers, while parent links run through transforms and carry no ownership. Attaching a
 * component registers it with the application, and activation changes are reported there as well.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace platform {

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->GetScene() : Application::Current().TargetScene();
    GameObject& object = scene.CreateObject(std::move(name));
    if (parent) object._transform.SetParent(&parent->_transform, false);
    return object;
}

GameObject::GameObject(std::string name, Scene& scene)
    : _name(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() {
    _transform.DetachFromParent();
    // Children are not deleted here: their parent pointers are cleared so that none dangles, and
    // they are marked stale because this transform no longer contributes to them.
    for (Transform* child : _transform._children) {
        child->_parent = nullptr;
        child->MarkWorldStale();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be between 0 and 31; '" + _name + "' keeps layer " + std::to_string(_layer));
        return;
    }
    if (_layer == layer) return;
    _layer = layer;
    _transform.NotifyLayerChanged();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set and the component stored before registration, because registering may wake
    // it at once and its code may then look up its object or siblings.
    ref._gameObject = this;
    _components.push_back(std::move(component));
    Application::Current().RegisterComponent(ref);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

// Effective state is the own flag combined with the parent's effective state. An unchanged result
// ends the walk, since nothing below depends on anything else that changed. With the parent
// inactive, a child whose own flag is true still yields false.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = _transform.Parent();
    bool now = _activeSelf && (!parent || parent->GetGameObject()._activeInHierarchy);
    if (now == _activeInHierarchy) return;
    // Must be stored before the recursion, because the children read it from their parent.
    _activeInHierarchy = now;
    Application::Current().NotifyActivation(*this, now);
    for (Transform* child : _transform.Children()) child->GetGameObject().RefreshActiveInHierarchy();
}

void Destroy(GameObject& object) { Application::Current().Destroy(object); }
void Destroy(Component& component) { Application::Current().Destroy(component); }
void DontDestroyOnLoad(GameObject& object) { Application::Current().DontDestroyOnLoad(object); }

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent()) roots.push_back(object.get());
    return roots;
}

GameObject& Scene::CreateObject(std::string name) {
    // The constructor is private, so make_unique could not call it. Holding pointers keeps
    // returned references valid when the vector grows.
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this)));
    return *_objects.back();
}

}  // namespace platform
