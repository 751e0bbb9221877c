/*
 * Keeps a collider's Box2D fixtures in step with its object. Enabling registers it with the
 * physics world and builds fixtures on the nearest Rigidbody2D up the hierarchy that has a body,
 * or on a static body of its own when there is none. Transform and layer changes are only queued,
 * and PrepareStep applies them; shape settings rebuild at once, while friction and bounciness are
 * written into the live fixtures. Build and Unbuild are paired through _built, so repeating either
 * does nothing.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/ColliderShapeSink.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {
// Takes only x, y and the rotation about z, turned from degrees to radians (90 becomes about
// 1.571); scale goes separately to the shape sink.
b2Transform WorldPose(const Transform& t) {
    Vector3 p = t.Position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.EulerAngles().z * Mathf::kDeg2Rad));
}

// Bodies resting on a fixture that goes away would otherwise sleep on in mid-air.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}
}  // namespace

Collider2D::~Collider2D() {
    // The application destroys components before its modules, so OnDestroy has cleaned up;
    // this only covers a collider that is freed without its destroy notification.
    if (_world) {
        Unbuild();
        if (_registered) _world->RemoveCollider(*this);
        if (_handle.IsValid()) _world->ReleaseColliderHandle(_handle);
    }
}

// The comparison alone would let infinity through.
bool Collider2D::IsPositiveLength(float v) { return std::isfinite(v) && v > 0.0f; }

bool Collider2D::IsFinitePoint(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Collider2D::RefuseShape(std::string_view what) const {
    Log::Error("Collider on '" + GetGameObject().Name() + "' refused " + std::string(what) +
               "; it keeps its shape");
}

// --- Lifecycle -------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    _world = &PhysicsWorld::Install(Application::Current());
    // The handle must exist before Build, which packs it into the fixtures' user data; OnDisable
    // leaves it in place, so enabling again reuses it.
    if (!_handle.IsValid()) _handle = _world->AcquireColliderHandle(*this);
    if (!_registered) {
        _world->AddCollider(*this);
        _registered = true;
    }
    Build();
}

void Collider2D::OnDisable() {
    if (!_world) return;
    Unbuild();
    if (_registered) {
        _world->RemoveCollider(*this);
        _registered = false;
    }
}

void Collider2D::OnDestroy() {
    if (!_world) return;
    // Unbuild comes before the flush because destroying touching fixtures ends their contacts, and
    // the handle must stay valid until the flush is over.
    Unbuild();
    if (_registered) {
        _world->RemoveCollider(*this);
        _registered = false;
    }
    if (_handle.IsValid()) {
        // Reports still queued for this collider are heard now, while it exists.
        _world->FlushReportsOf(_handle);
        _world->ReleaseColliderHandle(_handle);
        _handle = {};
    }
}

void Collider2D::WorldDestroyed() {
    // The watcher goes first, while _built still tells whether one was added. The pointers below
    // are only dropped, with no call into the world that is going away.
    if (_built) GetTransform().RemoveWatcher(*this);
    _world = nullptr;
    _fixtures.clear();
    _staticBody = nullptr;
    _attachedBody = nullptr;
    _built = false;
    _registered = false;
    _handle = {};
}

// --- Fixtures --------------------------------------------------------------------------------

Rigidbody2D* Collider2D::FindBody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent; a
    // Rigidbody2D without a Box2D body is passed over.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Rigidbody2D* body = t->GetGameObject().GetComponent<Rigidbody2D>(); body && body->HasBody())
            return body;
    return nullptr;
}

uint64_t Collider2D::TrackedChainVersion() const {
    // The pose that matters is the one relative to the body (or the world, for a static
    // collider): the sum of versions up the chain changes whenever any link of it moves.
    const Transform* stop = _attachedBody ? &_attachedBody->GetTransform() : nullptr;
    uint64_t sum = 0;
    // The body's own transform is left out: with versions 3 here, 4 on the parent and 9 on the
    // body above, the sum is 7.
    for (const Transform* t = &GetTransform(); t && t != stop; t = t->Parent()) sum += t->Version();
    return sum;
}

void Collider2D::Build() {
    if (_built || !_world || IsDestroyRequested() || !IsActiveAndEnabled()) return;
    b2World& world = _world->Box2DWorld();
    const Transform& transform = GetTransform();
    Rigidbody2D* body = FindBody();
    b2Body* target = nullptr;
    b2Transform objectToBody;
    objectToBody.SetIdentity();
    if (body) {
        target = body->Box2DBody();
        // b2MulT expresses the second pose in the frame of the first: an unrotated body at (2, 0)
        // and a collider at (5, 1) give (3, 1). When both sit on the same object, the identity set
        // above is already right.
        if (&body->GetGameObject() != &GetGameObject())
            objectToBody = b2MulT(WorldPose(body->GetTransform()), WorldPose(transform));
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        b2Transform pose = WorldPose(transform);
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        _staticBody = world.CreateBody(&def);
        target = _staticBody;
    }

    b2FixtureDef fixture;
    fixture.friction = _friction;
    fixture.restitution = _bounciness;
    fixture.isSensor = _isTrigger;
    // Triggers add no mass, so that they do not move the centre of mass of the body.
    fixture.density = _isTrigger ? 0.0f : 1.0f;
    fixture.userData.pointer = static_cast<uintptr_t>(_handle.Packed());
    _filterLayer = GetGameObject().Layer();
    // Remembered so that PrepareStep can tell a pure move from a change of scale, which needs new
    // fixtures.
    _builtScale = transform.LossyScale();

    _fixtures.clear();
    ColliderShapeSink sink(*target, objectToBody, {_builtScale.x, _builtScale.y}, _offset, fixture, _fixtures,
                           GetGameObject().Name());
    BuildShapes(sink);

    _attachedBody = body;
    _built = true;
    GetTransform().AddWatcher(*this);
    if (body) {
        body->AttachCollider(*this);
        body->ApplyMass();
    }
    // Must follow the assignment of _attachedBody, since the sum stops at that body.
    _trackedVersion = TrackedChainVersion();
}

void Collider2D::Unbuild() {
    if (!_built) return;
    GetTransform().RemoveWatcher(*this);
    b2Body* owner = _attachedBody ? _attachedBody->Box2DBody() : _staticBody;
    if (owner) {
        // Neighbours are found through the contact list, which loses these contacts once the
        // fixtures are destroyed.
        WakeTouching(*owner);
        for (b2Fixture* fixture : _fixtures) owner->DestroyFixture(fixture);
    }
    _fixtures.clear();
    if (_staticBody) {
        _world->Box2DWorld().DestroyBody(_staticBody);
        _staticBody = nullptr;
    }
    _built = false;
    if (Rigidbody2D* body = _attachedBody) {
        _attachedBody = nullptr;
        body->DetachCollider(*this);
        body->ApplyMass();
    }
}

void Collider2D::Rebuild() {
    Unbuild();
    Build();
}

void Collider2D::ShapeChanged() {
    if (_built) Rebuild();
}

void Collider2D::OnTransformChanged() {
    // The body writing its own pose moves nothing below it relative to the body.
    if (_attachedBody && _attachedBody->IsWritingPose()) return;
    if (_world && !_queuedForStep) _world->QueueForStep(*this);
}

void Collider2D::OnLayerChanged() {
    if (_world && !_queuedForStep) _world->QueueForStep(*this);
}

// Drops the pointer without destroying the fixture, so that Unbuild does not pass it to Box2D
// again.
void Collider2D::ForgetFixture(b2Fixture* fixture) { std::erase(_fixtures, fixture); }

void Collider2D::PrepareStep() {
    if (!_built) return;
    int layer = GetGameObject().Layer();
    if (layer != _filterLayer) {
        _filterLayer = layer;
        // Refilter makes Box2D put the existing contacts to its contact filter again.
        for (b2Fixture* fixture : _fixtures) fixture->Refilter();
        // Contacts that the new layer drops must not leave a resting body asleep in mid-air.
        if (b2Body* owner = _attachedBody ? _attachedBody->Box2DBody() : _staticBody) {
            WakeTouching(*owner);
            if (owner->GetType() != b2_staticBody) owner->SetAwake(true);
        }
    }
    uint64_t version = TrackedChainVersion();
    if (version == _trackedVersion) return;
    _trackedVersion = version;
    const Transform& transform = GetTransform();
    // A static collider that kept its scale has its body moved and its fixtures left alone. Under
    // a rigid body the relative pose is built into the fixtures, so they have to be made again.
    if (_staticBody && transform.LossyScale() == _builtScale) {
        b2Transform pose = WorldPose(transform);
        // Wakes what rested on the collider at its old place before the body leaves it.
        WakeTouching(*_staticBody);
        _staticBody->SetTransform(pose.p, pose.q.GetAngle());
        return;
    }
    Rebuild();
}

// --- Settings --------------------------------------------------------------------------------

void Collider2D::SetOffset(Vector2 offset) {
    if (!IsFinitePoint(offset)) {
        RefuseShape("an offset that is not a finite number");
        return;
    }
    _offset = offset;
    ShapeChanged();
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    // Box2D would keep the old kind of contact; new fixtures end it and start the new kind.
    ShapeChanged();
}

void Collider2D::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0.0f) {
        Log::Error("Collider on '" + GetGameObject().Name() + "' refused a friction below 0; it keeps " +
                   std::to_string(_friction));
        return;
    }
    _friction = friction;
    b2Body* owner = _attachedBody ? _attachedBody->Box2DBody() : _staticBody;
    for (b2Fixture* fixture : _fixtures) fixture->SetFriction(friction);
    if (!owner) return;
    // Box2D stores the mixed friction in a contact when it is created, so existing ones are
    // recomputed; 0.25 against 1 mixes to 0.5.
    for (b2ContactEdge* edge = owner->GetContactList(); edge; edge = edge->next)
        edge->contact->ResetFriction();
}

void Collider2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) {
        Log::Error("Collider on '" + GetGameObject().Name() + "' refused a bounciness that is not a number");
        return;
    }
    // Finite values out of range are clamped rather than refused: 1.5 becomes 1 and -0.2 becomes
    // 0.
    _bounciness = Mathf::Clamp01(bounciness);
    b2Body* owner = _attachedBody ? _attachedBody->Box2DBody() : _staticBody;
    for (b2Fixture* fixture : _fixtures) fixture->SetRestitution(_bounciness);
    if (!owner) return;
    for (b2ContactEdge* edge = owner->GetContactList(); edge; edge = edge->next)
        edge->contact->ResetRestitution();
}

}  // namespace platform
