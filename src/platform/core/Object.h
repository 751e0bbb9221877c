#pragma once

#include <memory>

namespace platform {

class Object;

/// Shared by an object and the references to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object = nullptr;
};

/// Base of scene objects and components: anything a weak reference can point to.
class Object {
public:
    Object() : _life(std::make_shared<LifeToken>(LifeToken{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _life->object = nullptr; }

    const std::shared_ptr<LifeToken>& Life() const { return _life; }
    /// True once a destroy has been requested (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Application;
    friend class GameObject;
    std::shared_ptr<LifeToken> _life;
    bool _destroyRequested = false;
};

/// A weak reference to an object or component: reads as none once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _life = static_cast<const Object*>(target)->Life();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    Ref(const Ref<U>& other) : _target(other.Get()) {
        if (_target) _life = static_cast<const Object*>(_target)->Life();
    }

    T* Get() const { return _life && _life->object ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _life.reset();
        _target = nullptr;
    }

private:
    std::shared_ptr<LifeToken> _life;
    T* _target = nullptr;
};

}  // namespace platform
