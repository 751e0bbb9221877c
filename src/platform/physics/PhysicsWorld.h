#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Math.h"
#include "platform/physics/HandleTable.h"
#include "platform/physics/PhysicsHandle.h"

class b2World;
class b2Body;

namespace platform {

class Collider2D;
class ContactReporter;
class Rigidbody2D;
class SpringJoint2D;

/// The one Box2D world of an application, shared by all loaded scenes.
///
/// In every fixed step of the frame (after the components' fixed steps and the routines waiting
/// for one) it pushes transforms that other code moved into their bodies, applies layer changes
/// and kinematic moves, steps Box2D once (the fixed step length, 8 velocity and 3 position
/// iterations), writes the bodies' poses back to their transforms, and then delivers the
/// collision and trigger reports queued during the Box2D step. Listeners may therefore create,
/// move, disable or destroy bodies and colliders; Box2D is never changed while it steps.
///
/// Reports are delivered in a repeatable order (the order Box2D found the contacts in) to every
/// live component of both objects, including disabled ones, as long as the object is active; a
/// collider on a child of a body's object reports to the body's object too. Collision stay
/// reports are not sent.
class PhysicsWorld : public ApplicationModule {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;

    /// Installs the world on `app`, or returns the one already installed.
    static PhysicsWorld& Install(Application& app);
    /// The world of the current application; null when none is running or none is installed.
    static PhysicsWorld* Current();

    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// World gravity in metres per second squared; (0, -9.81) by default.
    void SetGravity(Vector2 gravity);
    Vector2 Gravity() const;

    /// Whether colliders on the two layers (0 to 31) may touch; every pair does by default.
    /// Takes effect for existing contacts at the next step. Applies to triggers too.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    /// The Box2D world, for tools and tests. Do not create or destroy bodies of the platform's
    /// components through it.
    b2World& Box2DWorld() { return *_world; }

    /// Box2D steps taken so far.
    int64_t StepCount() const { return _stepCount; }

    void FixedStep() override;
    /// Shows interpolating bodies between their last two steps while the frame is drawn.
    void Render() override;
    void EndFrame() override;

    /// Off by default, so that runs on a fixed frame time show exactly the stepped poses; the
    /// window turns it on when frames follow the real clock.
    void SetDrawInterpolation(bool enabled) { _drawInterpolation = enabled; }
    bool DrawInterpolation() const { return _drawInterpolation; }

    // --- Used by the physics components -------------------------------------------------------
    /// A static body at the origin, for joints connected to a point of the world.
    b2Body& GroundBody();
    PhysicsHandle AcquireColliderHandle(Collider2D& collider) { return _colliderHandles.Acquire(&collider); }
    void ReleaseColliderHandle(PhysicsHandle handle);
    Collider2D* ResolveCollider(PhysicsHandle handle) const { return _colliderHandles.Resolve(handle); }
    PhysicsHandle AcquireBodyHandle(Rigidbody2D& body) { return _bodyHandles.Acquire(&body); }
    void ReleaseBodyHandle(PhysicsHandle handle) { _bodyHandles.Release(handle); }
    Rigidbody2D* ResolveBody(PhysicsHandle handle) const { return _bodyHandles.Resolve(handle); }
    PhysicsHandle AcquireJointHandle(SpringJoint2D& joint) { return _jointHandles.Acquire(&joint); }
    void ReleaseJointHandle(PhysicsHandle handle) { _jointHandles.Release(handle); }
    SpringJoint2D* ResolveJoint(PhysicsHandle handle) const { return _jointHandles.Resolve(handle); }
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    /// The collider's transform or layer changed: it is prepared before the next step.
    void QueueForStep(Collider2D& collider);
    /// The body's transform was moved by other code, or a kinematic move was asked for: it is
    /// prepared before the next step.
    void QueueForStep(Rigidbody2D& body);
    void AddJoint(SpringJoint2D& joint);
    void RemoveJoint(SpringJoint2D& joint);
    /// Creates or destroys the joints that use `body`, after it gained or before it loses its
    /// Box2D body.
    void BodyCreated(Rigidbody2D& body);
    void BodyDestroying(Rigidbody2D& body);
    /// Re-tunes the springs that use `body` after its mass changed.
    void BodyMassChanged(Rigidbody2D& body);
    /// Mask of the layers that `layer` collides with (bit n = layer n).
    uint32_t LayerMask(int layer) const { return _layerMasks[static_cast<std::size_t>(layer & 31)]; }
    /// Delivers now the queued reports that name this collider, which is about to be freed.
    void FlushReportsOf(PhysicsHandle collider);
    bool IsStepping() const { return _stepping; }

private:
    void PrepareStep(float dt);
    void FinishStep();

    Application& _app;
    std::unique_ptr<ContactReporter> _reporter;
    std::unique_ptr<b2World> _world;
    b2Body* _groundBody = nullptr;
    HandleTable<Collider2D> _colliderHandles;
    HandleTable<Rigidbody2D> _bodyHandles;
    HandleTable<SpringJoint2D> _jointHandles;
    std::vector<Rigidbody2D*> _bodies;         // components that have a Box2D body
    std::vector<Collider2D*> _colliders;       // components that have fixtures
    std::vector<Collider2D*> _movedColliders;  // of those, the ones to prepare before the next step
    std::vector<Rigidbody2D*> _movedBodies;    // bodies to prepare before the next step
    std::vector<SpringJoint2D*> _joints;       // enabled joint components
    std::array<uint32_t, kLayerCount> _layerMasks;
    int64_t _stepCount = 0;
    bool _stepping = false;
    bool _drawInterpolation = false;
    bool _showingInterpolation = false;
    bool _layerMatrixChanged = false;
};

}  // namespace platform
