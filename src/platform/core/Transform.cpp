/*
 * Keeps a tree of local poses and derives world poses from it on demand. The local setters store a
 * value and call Changed, which bumps the version, marks the branch stale and then tells watchers;
 * the next world read goes through RefreshWorld, which asks the parent for its pose first. World
 * setters convert through the parent and end in the local setters. Reparenting has to preserve two
 * things: nothing below a stale transform is fresh, and a watcher count covers the transform and
 * its whole branch.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    _localRotation = rotation.Normalized();
    Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    Changed();
}

void Transform::Changed() {
    ++_version;
    // Comes before the notification, so a watcher that reads the pose in its callback gets the new
    // one.
    MarkWorldStale();
    if (_watchersInBranch > 0) NotifyWatchers();
}

void Transform::MarkWorldStale() {
    if (_worldStale) return;
    _worldStale = true;
    for (Transform* child : _children) child->MarkWorldStale();
}

// The same products, in the same order, as deriving each value up the whole chain, so a kept
// pose is bit for bit the one a fresh walk would give.
void Transform::RefreshWorld() const {
    if (!_parent) {
        _world = {_localPosition, _localRotation, _localScale};
    } else {
        const WorldPose& parent = _parent->World();
        // With an unrotated parent at (10,0,0) of scale 2, a local position of (1,0,0) gives
        // (12,0,0).
        _world.position =
            parent.position + parent.rotation * Vector3::Scale(parent.lossyScale, _localPosition);
        _world.rotation = parent.rotation * _localRotation;
        _world.lossyScale = Vector3::Scale(parent.lossyScale, _localScale);
    }
    _worldStale = false;
}

void Transform::NotifyWatchers() {
    // Callbacks must not add or remove watchers here, since that would invalidate the iteration.
    for (TransformWatcher* watcher : _watchers) watcher->OnTransformChanged();
    for (Transform* child : _children)
        if (child->_watchersInBranch > 0) child->NotifyWatchers();
}

void Transform::NotifyLayerChanged() {
    for (TransformWatcher* watcher : _watchers) watcher->OnLayerChanged();
}

void Transform::CountWatchers(int delta) {
    for (Transform* t = this; t; t = t->_parent) t->_watchersInBranch += delta;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    if (std::find(_watchers.begin(), _watchers.end(), &watcher) != _watchers.end()) return;
    _watchers.push_back(&watcher);
    CountWatchers(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    const auto it = std::find(_watchers.begin(), _watchers.end(), &watcher);
    if (it == _watchers.end()) return;
    _watchers.erase(it);
    CountWatchers(-1);
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(_parent ? _parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& world = World();
    return world.position + world.rotation * Vector3::Scale(world.lossyScale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 scale = LossyScale();
    Vector3 local = Rotation().Inverse() * (world - Position());
    // An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(local.x, scale.x), divide(local.y, scale.y), divide(local.z, scale.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    SetRotation(Quaternion::LookRotation(worldTarget - Position(), up));
}

void Transform::DetachFromParent() {
    if (!_parent) return;
    // The whole branch leaves, so the old ancestors lose its full count. This needs _parent, hence
    // it runs before the pointer is cleared.
    if (_watchersInBranch > 0) _parent->CountWatchers(-_watchersInBranch);
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    MarkWorldStale();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent || parent == this) return;
    for (Transform* up = parent; up; up = up->_parent)
        if (up == this) return;  // would make a cycle
    // Read while the old parent is still attached; after the detach the old chain can no longer be
    // derived.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        if (_watchersInBranch > 0) parent->CountWatchers(_watchersInBranch);
    }
    if (keepWorld) {
        // Both setters now convert through the new parent. Each calls Changed, so with keepWorld a
        // reparent raises the version by three and notifies watchers each time.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    Changed();
    _owner.OnParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    const int count = static_cast<int>(siblings.size());
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, count - 1);
    if (from == to) return;
    // Rotating only the span between both places keeps the order of the others. In [A,B,C,D],
    // moving A to 2 gives [B,C,A,D], and moving D to 1 gives [A,D,B,C].
    if (from < to)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    else
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    Changed();
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()) - 1);
}

Transform* Transform::Find(const char* childName) const {
    // Looks at direct children only; the first match in sibling order wins.
    for (Transform* child : _children)
        if (child->_owner.Name() == childName) return child;
    return nullptr;
}

}  // namespace platform
