#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

/// Told when the world pose of a transform it watches may have changed: that transform or one of
/// its parents was moved, turned, scaled or reparented. Lets the owner of a copy of the pose (a
/// physics body, a cached bound) touch nothing in the frames where nothing moved. Called inside
/// the change, so it only marks; it must not change transforms.
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;
    /// The layer of the watched transform's object changed.
    virtual void OnLayerChanged() {}

protected:
    ~TransformWatcher() = default;
};

/// Position, rotation and scale of a scene object, relative to its parent. World values are
/// derived from the parent chain and kept until this transform or one above it changes (a change
/// marks the branch below it stale, stopping where it already is), so reading them again costs
/// nothing. Every change bumps `Version()`, so that owners of a copy (a physics body) can tell
/// when someone else moved the object.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    /// Degrees, each in [0, 360).
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Product of the scales up the chain (rotations ignored).
    Vector3 LossyScale() const { return World().lossyScale; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* Parent() const { return _parent; }
    /// Reparents; with `keepWorld` the world position and rotation stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children.at(index); }
    Transform* Find(const char* childName) const;

    /// Position among the parent's children (0 for a root); later siblings draw on top.
    int SiblingIndex() const;
    /// Moves it to `index` among its siblings (clamped to the valid range); no effect on a root.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    uint64_t Version() const { return _version; }

    /// Adds a watcher (once; it must be removed before it goes away). Notifying costs nothing
    /// for branches of the hierarchy without watchers.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class GameObject;
    friend class Application;
    void DetachFromParent();
    /// After every change of the local values or the parent.
    void Changed();
    void NotifyWatchers();
    void NotifyLayerChanged();
    /// Adds `delta` to the watcher count of this transform's branch and its parents'.
    void CountWatchers(int delta);

    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
    };
    const WorldPose& World() const {
        if (_worldStale) RefreshWorld();
        return _world;
    }
    void RefreshWorld() const;
    /// The world pose of this branch must be derived again. A stale transform has only stale
    /// transforms below it, so the walk stops at the first one.
    void MarkWorldStale();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    uint64_t _version = 0;
    std::vector<TransformWatcher*> _watchers;
    int _watchersInBranch = 0;  // on this transform and below it
    mutable WorldPose _world;
    mutable bool _worldStale = true;
};

}  // namespace platform
