#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsHandle.h"

class b2Body;

namespace platform {

class Collider2D;
class PhysicsWorld;

/// A Box2D body driven by the physics world, on its object's transform.
///
/// The body exists while the component is enabled and its object active; the colliders on the
/// object and on its children (up to a child with a body of its own) are attached to it. After
/// each step the body writes its pose to the transform (position x, y and the rotation about z);
/// a transform moved by other code moves the body before the next step, or at once when the body
/// is read. Settings made before the body exists are kept and applied when it is created.
/// Units: metres, seconds, degrees, kilograms. Bodies should not be nested under other bodies.
///
/// Per step the world visits only the bodies that can move (dynamic and kinematic ones, to keep
/// their pose) and those whose transform was moved by other code or that have a kinematic move
/// queued; a static body that nobody moves costs nothing.
class Rigidbody2D : public Component, private TransformWatcher {
public:
    enum class BodyTypeEnum { Dynamic, Kinematic, Static };
    enum class ForceModeEnum { Force, Impulse };

    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyTypeEnum BodyType() const { return _bodyType; }
    void SetBodyType(BodyTypeEnum type);

    /// World position of the body's origin.
    Vector2 Position() const;
    /// Teleports the body (and its transform) at once.
    void SetPosition(Vector2 position);
    /// Degrees, counter-clockwise; not wrapped to one turn.
    float Rotation() const;
    void SetRotation(float degrees);

    /// Metres per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Kilograms; 1 by default, whatever the size of the colliders (the colliders only place
    /// the centre of mass and shape the inertia). Must be above 0.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    /// A body that is not simulated takes no part in the world: no motion, contacts or queries.
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    /// With the world's drawn interpolation on, the transform shows, while the frame is drawn,
    /// the pose between the last two steps that the frame's time stands at; otherwise (and at
    /// every other moment of the frame) it holds the stepped pose.
    bool Interpolation() const { return _interpolation; }
    void SetInterpolation(bool interpolate) { _interpolation = interpolate; }
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// Linear damping per second.
    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    /// A force (newtons, applied through the next step) or an impulse (newton seconds, changes
    /// the velocity at once) at the centre of mass. Wakes the body.
    void AddForce(Vector2 force, ForceModeEnum mode = ForceModeEnum::Force);
    /// Moves the body so that it reaches `position` in the next step, through its velocity for
    /// that step, so that what stands on it is carried along. The body's own velocity is kept.
    void MovePosition(Vector2 position);
    /// The same for the rotation, in degrees.
    void MoveRotation(float degrees);

    void Sleep();
    void WakeUp();
    /// True while the body rests (or has no Box2D body).
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- Used by the physics world and colliders -----------------------------------------------
    /// The Box2D body; null while the component is disabled or its object inactive.
    b2Body* Box2DBody() const { return _body; }
    bool HasBody() const { return _body != nullptr; }
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    /// Re-applies the mass after the fixtures changed.
    void ApplyMass();
    /// Pushes a transform moved by other code into the body, and applies a pending kinematic move.
    /// The world calls it, in the order of its list, only for bodies it queued for the step.
    void PrepareStep(float dt);
    /// Keeps the pose before the step, for the drawn interpolation.
    void KeepPoseBeforeStep();
    /// Ends a kinematic move and writes the pose to the transform (if the body is awake).
    void FinishStep();
    /// In the world's list of bodies to prepare before the next step.
    bool& QueuedForStep() { return _queuedForStep; }
    /// While the body writes its own pose to the transform (so watchers can tell it from others').
    bool IsWritingPose() const { return _writingPose; }
    /// While drawing: the pose `alpha` (0 to 1) of the way from the previous step's to this one's.
    void ShowInterpolatedPose(float alpha);
    /// After drawing: the stepped pose again.
    void ShowSteppedPose();
    int& WorldIndex() { return _worldIndex; }
    PhysicsHandle Handle() const { return _handle; }
    /// The world is going away before this body: drop every Box2D pointer.
    void WorldDestroyed();

private:
    void CreateBody();
    void DestroyBody();
    void SyncFromTransformIfMoved() const;
    void PushTransformToBody();
    void WritePoseToTransform();
    void OnTransformChanged() override;
    void QueueForStep();

    PhysicsWorld* _world = nullptr;
    PhysicsHandle _handle;
    b2Body* _body = nullptr;
    bool _destroyingBody = false;
    std::vector<Collider2D*> _colliders;  // attached colliders (not owned)
    std::vector<Collider2D*> _scratch;    // reused while re-attaching them

    BodyTypeEnum _bodyType = BodyTypeEnum::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _linearDrag = 0.0f;
    float _angularDrag = 0.05f;
    bool _simulated = true;
    bool _interpolation = false;
    bool _freezeRotation = false;
    // Values set while there is no body, applied when it is created.
    Vector2 _pendingVelocity;
    float _pendingAngularVelocity = 0.0f;

    // Pose last exchanged with the transform, to tell our own writes from moves by others.
    bool _transformMoved = false;  // by other code, since the last exchange
    bool _writingPose = false;
    bool _queuedForStep = false;
    Vector3 _syncedScale = Vector3::One();
    float _syncedX = 0.0f, _syncedY = 0.0f, _syncedAngle = 0.0f;        // Box2D pose written last
    float _previousX = 0.0f, _previousY = 0.0f, _previousAngle = 0.0f;  // pose before the last step
    bool _showingInterpolatedPose = false;
    bool _awakeBeforeStep = true;
    float _eulerX = 0.0f, _eulerY = 0.0f;  // kept tilt of the transform

    // Kinematic move requested for the next step.
    bool _hasMoveTarget = false;
    bool _hasRotationTarget = false;
    Vector2 _moveTarget;
    float _rotationTarget = 0.0f;  // radians
    bool _moveActive = false;
    Vector2 _velocityBeforeMove;
    float _angularVelocityBeforeMove = 0.0f;
    int _worldIndex = -1;
};

}  // namespace platform
