/*
 * Keeps a Box2D body and its object's transform in step, in both directions. Moves made by other
 * code only set a flag and queue the body; they reach Box2D in PrepareStep, or earlier when the
 * pose is read. After the step FinishStep writes the new pose back, with _writingPose raised so
 * that this write is not taken for an outside move. The _synced fields hold the pose last
 * exchanged and the _previous fields the pose before the step, which drawing blends from. Settings
 * live in members as well as in the body, so a body can be made again from them.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType ToB2Type(Rigidbody2D::BodyTypeEnum type) {
    switch (type) {
        case Rigidbody2D::BodyTypeEnum::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyTypeEnum::Static:
            return b2_staticBody;
        case Rigidbody2D::BodyTypeEnum::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Wakes the bodies that have a contact with this one, so that what slept against it reacts when it
// goes. It has to run while the contacts still exist, before fixtures are removed or the body is
// disabled.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Components are destroyed before the modules, so OnDisable has already run; this covers a
    // body freed without its notifications.
    if (_world) {
        DestroyBody();
        if (_handle.IsValid()) _world->ReleaseBodyHandle(_handle);
    }
}

// --- Lifecycle -------------------------------------------------------------------------------

void Rigidbody2D::OnEnable() {
    _world = &PhysicsWorld::Install(Application::Current());
    // The handle is taken once and outlives disabling, so it stays the same when the body is made
    // again. It must be valid before CreateBody, which packs it into the Box2D user data.
    if (!_handle.IsValid()) _handle = _world->AcquireBodyHandle(*this);
    CreateBody();
}

void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::OnDestroy() {
    DestroyBody();
    if (_world && _handle.IsValid()) {
        _world->ReleaseBodyHandle(_handle);
        // Cleared so that the destructor, which also releases a valid handle, does not release it
        // twice.
        _handle = {};
    }
}

// Drops the pointers without calling Box2D or the world. The watcher goes first, because _body is
// what tells that it was registered; the null _world then makes the destructor skip its own
// clean-up.
void Rigidbody2D::WorldDestroyed() {
    if (_body) GetTransform().RemoveWatcher(*this);
    _queuedForStep = false;
    _world = nullptr;
    _body = nullptr;
    _colliders.clear();
    _handle = {};
    _worldIndex = -1;
}

void Rigidbody2D::OnTransformChanged() {
    // Our own pose writes arrive here too; without the _writingPose test each of them would be
    // pushed back into the body.
    if (_writingPose || !_body) return;
    _transformMoved = true;
    QueueForStep();
}

void Rigidbody2D::QueueForStep() {
    // The flag keeps a body that is moved several times between steps from being queued more than
    // once.
    if (_world && _body && !_queuedForStep) _world->QueueForStep(*this);
}

void Rigidbody2D::CreateBody() {
    if (_body || !_world) return;
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    Vector3 e = t.EulerAngles();
    b2BodyDef def;
    def.type = ToB2Type(_bodyType);
    def.position.Set(p.x, p.y);
    def.angle = e.z * Mathf::kDeg2Rad;
    def.linearVelocity = platform::ToB2(_pendingVelocity);
    def.angularVelocity = _pendingAngularVelocity * Mathf::kDeg2Rad;
    def.linearDamping = _linearDrag;
    def.angularDamping = _angularDrag;
    def.gravityScale = _gravityScale;
    def.fixedRotation = _freezeRotation;
    def.enabled = _simulated;
    // The user data carries the packed handle rather than a pointer to this component.
    def.userData.pointer = static_cast<uintptr_t>(_handle.Packed());
    _body = _world->Box2DWorld().CreateBody(&def);
    _eulerX = e.x;
    _eulerY = e.y;
    // The new body already stands at the transform's pose, so recording it here keeps the first
    // write-back from touching the transform unless the body has moved.
    _syncedX = p.x;
    _syncedY = p.y;
    _syncedAngle = def.angle;
    _syncedScale = t.LossyScale();
    _transformMoved = false;
    t.AddWatcher(*this);
    _world->AddBody(*this);
    if (_hasMoveTarget || _hasRotationTarget) QueueForStep();  // asked for before the body existed

    // Colliders on this object and its children that were static or on a parent's body now
    // belong to this one.
    for (Collider2D* collider : GetGameObject().GetComponentsInChildren<Collider2D>()) {
        if (!collider->IsBuilt() || collider->AttachedRigidbody() == this) continue;
        // Finds the nearest object, from the collider's own upwards, that has a Rigidbody2D. Only
        // colliders for which that is this object are rebuilt; those under a nested body stay with
        // it.
        const Transform* owner = &collider->GetTransform();
        while (owner && !owner->GetGameObject().GetComponent<Rigidbody2D>()) owner = owner->Parent();
        if (owner == &t) collider->Rebuild();
    }
    // Done after the rebuilds, so that the centre of mass and inertia take in the colliders just
    // attached.
    ApplyMass();
    _world->BodyCreated(*this);
}

void Rigidbody2D::DestroyBody() {
    if (!_body) return;
    // Told first, while the body, its fixtures and its contacts are all still there to look at.
    _world->BodyDestroying(*this);
    WakeTouching(*_body);
    // While this is set ApplyMass returns at once, so the mass is not worked out again as fixtures
    // disappear one by one.
    _destroyingBody = true;
    // The loop walks a copy, since DetachCollider erases from _colliders. The copy is also what
    // remembers, after _colliders is cleared, which colliders to rebuild.
    _scratch.assign(_colliders.begin(), _colliders.end());
    for (Collider2D* collider : _scratch) collider->Unbuild();
    _destroyingBody = false;
    _world->RemoveBody(*this);
    GetTransform().RemoveWatcher(*this);
    _world->Box2DWorld().DestroyBody(_body);
    // Must be null before the rebuilds below, so that HasBody is already false when the colliders
    // look for a body to attach to.
    _body = nullptr;
    _colliders.clear();
    // What stays enabled falls back to a parent's body, or becomes static.
    for (Collider2D* collider : _scratch)
        if (!collider->IsDestroyRequested() && collider->IsActiveAndEnabled()) collider->Rebuild();
    _scratch.clear();
}

void Rigidbody2D::AttachCollider(Collider2D& collider) {
    // Attaching the same collider again changes nothing, so _colliders holds no duplicates.
    if (std::find(_colliders.begin(), _colliders.end(), &collider) == _colliders.end())
        _colliders.push_back(&collider);
}

void Rigidbody2D::DetachCollider(Collider2D& collider) { std::erase(_colliders, &collider); }

void Rigidbody2D::ApplyMass() {
    // Box2D gives mass only to dynamic bodies. For the other types _mass is just stored, and
    // SetBodyType calls here again when the body becomes dynamic.
    if (!_body || _destroyingBody || _bodyType != BodyTypeEnum::Dynamic) return;
    // Box2D derives the mass from the fixtures' areas; keep their centre and the shape of the
    // inertia, scaled to the body's mass.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    // Written as a negation so that NaN returns too. Without a positive mass from the fixtures
    // there is nothing to scale, and the division below would fail.
    if (!(data.mass > 0.0f)) return;
    float centre = b2Dot(data.center, data.center);
    // Box2D gives the inertia about the body's origin, so the part due to the centre's offset is
    // taken off before scaling and added back with the new mass. With mass 2, I 5, squared offset
    // 1 and _mass 4: (5 - 2) * (4 / 2) = 6, then 6 + 4 = 10. A body with frozen rotation has about
    // zero here and ends with I = 0.
    float inertiaAtCentre = (data.I - data.mass * centre) * (_mass / data.mass);
    data.mass = _mass;
    // Box2D asserts a positive inertia about the centre; a shape without one does not rotate.
    data.I = inertiaAtCentre > 1e-6f * (1.0f + _mass * centre) ? inertiaAtCentre + _mass * centre : 0.0f;
    _body->SetMassData(&data);
}

// --- Synchronising with the transform --------------------------------------------------------

void Rigidbody2D::SyncFromTransformIfMoved() const {
    if (!_body || !_transformMoved) return;
    // Reading the body settles a move made by other code first; the body is ours to update.
    const_cast<Rigidbody2D*>(this)->PushTransformToBody();
}

void Rigidbody2D::PushTransformToBody() {
    Transform& t = GetTransform();
    Vector3 p = t.Position();
    Vector3 e = t.EulerAngles();
    _eulerX = e.x;
    _eulerY = e.y;
    // Keep the body's winding when only the position was changed.
    float angle = e.z * Mathf::kDeg2Rad;
    float bodyAngle = _body->GetAngle();
    // Euler angles do not count turns, but the body's angle does. If the body stands at 370
    // degrees and the transform reads 10, the remainder of -360 is 0 and 370 is kept; taking 10
    // would look like a full turn backwards.
    if (std::fabs(std::remainder(e.z - bodyAngle * Mathf::kRad2Deg, 360.0f)) < 1e-3f) angle = bodyAngle;
    const b2Vec2& bodyPosition = _body->GetPosition();
    // A change of only z, tilt or scale leaves the 2D pose equal, so the body is not set again and
    // this step does not wake it.
    if (bodyPosition.x != p.x || bodyPosition.y != p.y || angle != bodyAngle) {
        _body->SetTransform(b2Vec2(p.x, p.y), angle);
        if (_bodyType != BodyTypeEnum::Static) _body->SetAwake(true);
    }
    _syncedX = p.x;
    _syncedY = p.y;
    _syncedAngle = angle;
    Vector3 scale = t.LossyScale();
    // A Box2D body has no scale of its own, so a new scale reaches the fixtures only by rebuilding
    // them. The copy guards the loop against colliders detaching and attaching again meanwhile.
    if (!(scale == _syncedScale)) {
        _syncedScale = scale;
        _scratch.assign(_colliders.begin(), _colliders.end());
        for (Collider2D* collider : _scratch) collider->Rebuild();
        _scratch.clear();
    }
    _transformMoved = false;
}

void Rigidbody2D::ShowInterpolatedPose(float alpha) {
    if (!_body || !_interpolation || _bodyType == BodyTypeEnum::Static) return;
    SyncFromTransformIfMoved();
    const b2Vec2& p = _body->GetPosition();
    // A body moved by hand since its last step (a teleport) shows where it is, not a sweep.
    const float dx = p.x - _previousX, dy = p.y - _previousY;
    // The limit is squared: 4 stands for 2 metres. A jump of 3 metres gives 9 and is not blended.
    if (dx * dx + dy * dy > 4.0f) return;
    Transform& t = GetTransform();
    _writingPose = true;
    // Keeps the world depth; for an object without a parent the local z is the world z.
    float z = t.Parent() ? t.Position().z : t.LocalPosition().z;
    t.SetPosition({_previousX + dx * alpha, _previousY + dy * alpha, z});
    // Plain linear blending works because the body's angle is not wrapped. From 0 to 1 radian with
    // alpha 0.25 it gives 0.25.
    float angle = _previousAngle + (_body->GetAngle() - _previousAngle) * alpha;
    if (angle != _body->GetAngle()) {
        // Without tilt the turn about z is built directly as a quaternion. With tilt it goes
        // through Euler angles, so that the x and y rotation is not lost.
        if (_eulerX == 0.0f && _eulerY == 0.0f) {
            float half = 0.5f * angle;
            t.SetRotation(Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
        } else {
            t.SetRotation(Quaternion::Euler(_eulerX, _eulerY, angle * Mathf::kRad2Deg));
        }
    }
    _writingPose = false;
    _transformMoved = false;
    _showingInterpolatedPose = true;
}

void Rigidbody2D::ShowSteppedPose() {
    if (!_showingInterpolatedPose) return;
    _showingInterpolatedPose = false;
    if (!_body) return;
    // Forget what was written last, so that the stepped pose is written whole.
    _syncedX = _syncedY = _syncedAngle = std::numeric_limits<float>::quiet_NaN();
    WritePoseToTransform();
}

void Rigidbody2D::WritePoseToTransform() {
    const b2Vec2& p = _body->GetPosition();
    float angle = _body->GetAngle();
    // Exact comparison is intended: a pose that did not change at all leaves the transform, and
    // whatever watches it, undisturbed. Callers must have checked _body.
    if (p.x == _syncedX && p.y == _syncedY && angle == _syncedAngle) return;
    Transform& t = GetTransform();
    _writingPose = true;
    if (p.x != _syncedX || p.y != _syncedY) {
        float z = t.Parent() ? t.Position().z : t.LocalPosition().z;
        t.SetPosition({p.x, p.y, z});
    }
    if (angle != _syncedAngle) {
        if (_eulerX == 0.0f && _eulerY == 0.0f) {
            // A quaternion holds half the angle: 90 degrees gives about 0.707 for both sine and
            // cosine.
            float half = 0.5f * angle;
            t.SetRotation(Quaternion(0.0f, 0.0f, std::sin(half), std::cos(half)));
        } else {
            t.SetRotation(Quaternion::Euler(_eulerX, _eulerY, angle * Mathf::kRad2Deg));
        }
    }
    _syncedX = p.x;
    _syncedY = p.y;
    _syncedAngle = angle;
    _writingPose = false;
    _transformMoved = false;
}

void Rigidbody2D::KeepPoseBeforeStep() {
    if (!_body) return;
    // Remembered because a body can fall asleep during the step after moving in it; FinishStep
    // must still write that last movement.
    _awakeBeforeStep = _body->IsAwake();
    _previousX = _body->GetPosition().x;
    _previousY = _body->GetPosition().y;
    _previousAngle = _body->GetAngle();
}

void Rigidbody2D::PrepareStep(float dt) {
    if (!_body) return;
    // Settled before the pose is kept, so that a teleport becomes the start of the step and
    // drawing does not blend from the old place.
    SyncFromTransformIfMoved();
    KeepPoseBeforeStep();
    if (!_hasMoveTarget && !_hasRotationTarget) return;
    // A part without a target aims at where it already is, which makes its velocity 0 for this
    // step: MovePosition alone also holds the rotation still.
    b2Vec2 target = _hasMoveTarget ? platform::ToB2(_moveTarget) : _body->GetPosition();
    float targetAngle = _hasRotationTarget ? _rotationTarget : _body->GetAngle();
    _hasMoveTarget = _hasRotationTarget = false;
    // Static bodies do not move by velocity, so the target is set directly and written out at
    // once.
    if (_bodyType == BodyTypeEnum::Static) {
        _body->SetTransform(target, targetAngle);
        WritePoseToTransform();
        return;
    }
    // The body reaches the target through its velocity over this one step, so that contacts
    // carry what rests on it; its own velocity comes back after the step.
    _velocityBeforeMove = FromB2(_body->GetLinearVelocity());
    _angularVelocityBeforeMove = _body->GetAngularVelocity();
    // Distance over time: 0.5 metres with dt 0.02 gives 25 metres per second. dt must be above 0.
    _body->SetLinearVelocity((1.0f / dt) * (target - _body->GetPosition()));
    _body->SetAngularVelocity((targetAngle - _body->GetAngle()) / dt);
    // A sleeping body is not moved by the solver, and a zero velocity would not wake it.
    _body->SetAwake(true);
    _moveActive = true;
}

void Rigidbody2D::FinishStep() {
    if (!_body) return;
    if (_moveActive) {
        _moveActive = false;
        // This replaces the whole velocity, so what gravity or contacts added during the move's
        // step does not stay.
        _body->SetLinearVelocity(platform::ToB2(_velocityBeforeMove));
        _body->SetAngularVelocity(_angularVelocityBeforeMove);
    }
    // A body at rest before and after the step did not move in it.
    if (_bodyType != BodyTypeEnum::Static && (_awakeBeforeStep || _body->IsAwake())) WritePoseToTransform();
}

// --- Settings and state ----------------------------------------------------------------------

void Rigidbody2D::SetBodyType(BodyTypeEnum type) {
    if (_bodyType == type) return;
    _bodyType = type;
    if (!_body) return;
    SyncFromTransformIfMoved();
    _body->SetType(ToB2Type(type));
    // Box2D drops the body's contacts here and would find them again only at the end of the
    // next step, after their end had been reported; setting the pose makes it look for them at
    // the start of the step, so a contact that goes on is not reported as ended and begun.
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
    // Box2D's SetType works the mass out from the fixtures again, so _mass has to be put back.
    ApplyMass();
}

Vector2 Rigidbody2D::Position() const {
    if (!_body) return GetTransform().Position().XY();
    SyncFromTransformIfMoved();
    return FromB2(_body->GetPosition());
}

void Rigidbody2D::SetPosition(Vector2 position) {
    if (!IsFinite(position)) {
        Log::Error("Rigidbody2D on '" + GetGameObject().Name() +
                   "' refused a position that is not a finite number");
        return;
    }
    Transform& t = GetTransform();
    if (!_body) {
        t.SetPosition({position.x, position.y, t.Position().z});
        return;
    }
    // WritePoseToTransform clears _transformMoved, so a rotation that other code set on the
    // transform would be lost if it were not taken into the body first.
    SyncFromTransformIfMoved();
    _body->SetTransform(platform::ToB2(position), _body->GetAngle());
    if (_bodyType != BodyTypeEnum::Static) _body->SetAwake(true);
    WritePoseToTransform();
}

float Rigidbody2D::Rotation() const {
    if (!_body) return GetTransform().EulerAngles().z;
    SyncFromTransformIfMoved();
    return _body->GetAngle() * Mathf::kRad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!IsFinite(degrees)) {
        Log::Error("Rigidbody2D on '" + GetGameObject().Name() +
                   "' refused a rotation that is not a finite number");
        return;
    }
    if (!_body) {
        // Only z is replaced; the tilt about x and y stays as it was.
        Vector3 e = GetTransform().EulerAngles();
        GetTransform().SetEulerAngles({e.x, e.y, degrees});
        return;
    }
    SyncFromTransformIfMoved();
    // The angle is taken as given: 720 degrees puts the body at two full turns, and Rotation
    // returns 720.
    _body->SetTransform(_body->GetPosition(), degrees * Mathf::kDeg2Rad);
    if (_bodyType != BodyTypeEnum::Static) _body->SetAwake(true);
    WritePoseToTransform();
}

Vector2 Rigidbody2D::Velocity() const {
    return _body ? FromB2(_body->GetLinearVelocity()) : _pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("Rigidbody2D on '" + GetGameObject().Name() +
                   "' refused a velocity that is not a finite number");
        return;
    }
    if (_body)
        _body->SetLinearVelocity(platform::ToB2(velocity));
    else
        _pendingVelocity = velocity;
}

float Rigidbody2D::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Mathf::kRad2Deg : _pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!IsFinite(degreesPerSecond)) return;
    if (_body)
        _body->SetAngularVelocity(degreesPerSecond * Mathf::kDeg2Rad);
    else
        _pendingAngularVelocity = degreesPerSecond;
}

void Rigidbody2D::SetMass(float mass) {
    if (!IsFinite(mass) || mass <= 0.0f) {
        Log::Error("Rigidbody2D on '" + GetGameObject().Name() +
                   "' refused a mass that is not above 0; it keeps " + std::to_string(_mass));
        return;
    }
    _mass = mass;
    ApplyMass();
    // Sent after ApplyMass, so that what depends on the mass reads the new one.
    if (_body) _world->BodyMassChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!IsFinite(scale) || _gravityScale == scale) return;
    _gravityScale = scale;
    if (!_body) return;
    _body->SetGravityScale(scale);
    // A sleeping body would not feel the new gravity until something else woke it.
    _body->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (_simulated == simulated) return;
    _simulated = simulated;
    if (!_body) return;
    // Comes before SetEnabled, because disabling destroys the contacts this walks. Neighbours
    // resting on the body then start to fall.
    if (!simulated) WakeTouching(*_body);
    SyncFromTransformIfMoved();
    _body->SetEnabled(simulated);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (_freezeRotation == freeze) return;
    _freezeRotation = freeze;
    if (!_body) return;
    // Box2D also resets the mass data here, so ApplyMass must follow to restore _mass.
    _body->SetFixedRotation(freeze);
    ApplyMass();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (!IsFinite(drag) || drag < 0.0f) return;
    _linearDrag = drag;
    if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!IsFinite(drag) || drag < 0.0f) return;
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(drag);
}

void Rigidbody2D::AddForce(Vector2 force, ForceModeEnum mode) {
    // Nothing is kept for later: without a dynamic body the force is dropped, unlike a velocity or
    // a move target.
    if (!_body || _bodyType != BodyTypeEnum::Dynamic || !IsFinite(force)) return;
    // An impulse of 6 on 2 kilograms adds 3 metres per second at once; a force of 6 over a step of
    // 0.02 seconds adds 0.06.
    if (mode == ForceModeEnum::Impulse)
        _body->ApplyLinearImpulseToCenter(platform::ToB2(force), true);
    else
        _body->ApplyForceToCenter(platform::ToB2(force), true);
}

void Rigidbody2D::MovePosition(Vector2 position) {
    if (!IsFinite(position)) return;
    // Kept even without a body, and CreateBody then queues it. A second call before the step
    // replaces the first target.
    _hasMoveTarget = true;
    _moveTarget = position;
    QueueForStep();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!IsFinite(degrees)) return;
    _hasRotationTarget = true;
    // Radians, to compare with the body's angle, and not wrapped: from 350 degrees a target of 10
    // turns back by 340 rather than forward by 20.
    _rotationTarget = degrees * Mathf::kDeg2Rad;
    QueueForStep();
}

void Rigidbody2D::Sleep() {
    // Putting a body to sleep in Box2D also zeroes its velocities and forces, so waking it does
    // not resume the motion.
    if (_body) _body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return !_body || !_body->IsAwake(); }

}  // namespace platform
