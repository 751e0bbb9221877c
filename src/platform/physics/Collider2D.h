#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsHandle.h"

class b2Body;
class b2Fixture;

namespace platform {

class ColliderShapeSink;
class PhysicsWorld;
class Rigidbody2D;

/// Base of the 2D colliders: the Box2D fixtures of one shape on its object.
///
/// A collider is attached to the nearest body on its object or a parent; without one it is
/// static (it gets a static Box2D body of its own, which follows its transform). The fixtures
/// exist while the component is enabled and its object active; a disabled collider takes no
/// part, and the contacts it had end with exit reports. Tag and layer are those of the object; a
/// layer change takes effect at the next step. Sizes, offsets and points are in the object's own
/// space and follow its scale. Changes made during a physics report take effect at once.
class Collider2D : public Component, private TransformWatcher {
public:
    static constexpr float kDefaultFriction = 0.4f;

    Collider2D() = default;
    ~Collider2D() override;

    /// Shift of the shape in the object's own space.
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    /// A trigger reports what enters and leaves it and pushes nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    /// Box2D mixes two frictions as the square root of their product; 0.4 by default.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1; the larger of two is used.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    /// The body this collider is attached to; null for a static collider or while it has no
    /// fixtures.
    Rigidbody2D* AttachedRigidbody() const { return _attachedBody; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- Used by the physics world and bodies ---------------------------------------------------
    PhysicsHandle Handle() const { return _handle; }
    bool IsBuilt() const { return _built; }
    /// Rebuilds the fixtures on whichever body the collider belongs to now.
    void Rebuild();
    /// Removes the fixtures (ending their contacts) without re-attaching.
    void Unbuild();
    /// Applies a layer change and follows a transform moved by other code. The world calls it
    /// only for colliders whose transform or layer changed since the last step.
    void PrepareStep();
    /// In the world's list of colliders to prepare before the next step.
    bool& QueuedForStep() { return _queuedForStep; }
    /// The layer the fixtures were filtered with last.
    int FilterLayer() const { return _filterLayer; }
    const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }
    /// Box2D destroyed one of the fixtures on its own (its body was destroyed directly).
    void ForgetFixture(b2Fixture* fixture);
    /// The world is going away before this collider: drop every Box2D pointer.
    void WorldDestroyed();
    int& WorldIndex() { return _worldIndex; }

protected:
    /// Adds this collider's Box2D shapes to `sink`, which maps the object's own space to the
    /// body's. Called whenever the fixtures are built.
    virtual void BuildShapes(ColliderShapeSink& sink) const = 0;
    /// For the shape setters of the derived colliders: rebuilds the fixtures if there are any.
    void ShapeChanged();
    /// Logs that a setter refused bad input (the shape stays as it was).
    void RefuseShape(std::string_view what) const;
    static bool IsPositiveLength(float v);
    static bool IsFinitePoint(Vector2 v);

private:
    void OnTransformChanged() override;
    void OnLayerChanged() override;
    void Build();
    uint64_t TrackedChainVersion() const;
    Rigidbody2D* FindBody() const;

    PhysicsWorld* _world = nullptr;
    PhysicsHandle _handle;
    Rigidbody2D* _attachedBody = nullptr;  // not owned; detaches us before it loses its body
    b2Body* _staticBody = nullptr;         // owned, for a static collider
    std::vector<b2Fixture*> _fixtures;     // owned by their Box2D body
    bool _built = false;
    bool _registered = false;  // in the world's list of colliders
    bool _queuedForStep = false;
    int _filterLayer = 0;
    uint64_t _trackedVersion = 0;
    Vector3 _builtScale = Vector3::One();
    int _worldIndex = -1;

    Vector2 _offset;
    bool _isTrigger = false;
    float _friction = kDefaultFriction;
    float _bounciness = 0.0f;
};

}  // namespace platform
