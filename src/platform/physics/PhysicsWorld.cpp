/*
 * Owns the Box2D world and keeps lists of the bodies, colliders and joints taking part in it. Each
 * listed component stores its own list position, which makes removal cheap and gives queued work a
 * repeatable order. Components that changed wait in two further lists until the next fixed step,
 * which prepares them, steps Box2D, finishes the bodies and delivers the contact reports last.
 * Between steps, drawing may show interpolated poses, and the end of the frame puts the stepped
 * ones back.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactReporter.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace platform {

namespace {
constexpr std::size_t kInitialListCapacity = 1024;

template <typename T>
void AddIndexed(std::vector<T*>& list, T& item) {
    // An index of -1 means not listed, so adding twice has no effect. While an item is listed,
    // `list[item.WorldIndex()]` is that item.
    if (item.WorldIndex() >= 0) return;
    item.WorldIndex() = static_cast<int>(list.size());
    list.push_back(&item);
}

// Swap-remove; the order of the rest stays repeatable because it depends only on the calls made.
template <typename T>
void RemoveIndexed(std::vector<T*>& list, T& item) {
    int index = item.WorldIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() ||
        list[static_cast<std::size_t>(index)] != &item)
        return;
    // Removing A from [A, B, C] moves C to slot 0 and leaves [C, B]. If the item is itself the
    // last, it is briefly given its old index again, so the -1 has to be written at the end.
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->WorldIndex() = index;
    list.pop_back();
    item.WorldIndex() = -1;
}

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }
}  // namespace

PhysicsWorld& PhysicsWorld::Install(Application& app) {
    if (PhysicsWorld* existing = app.Module<PhysicsWorld>()) return *existing;
    return app.InstallModule<PhysicsWorld>(app);
}

PhysicsWorld* PhysicsWorld::Current() {
    Application* app = Application::CurrentOrNull();
    return app ? app->Module<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld(Application& app)
    : _app(app),
      _reporter(std::make_unique<ContactReporter>(*this)),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    _layerMasks.fill(~0u);
    // One object serves all three roles. Box2D keeps plain pointers to it, so it must outlive the
    // world; `_reporter` is declared before `_world` and is therefore destroyed after it.
    _world->SetContactListener(_reporter.get());
    _world->SetContactFilter(_reporter.get());
    _world->SetDestructionListener(_reporter.get());
    _bodies.reserve(kInitialListCapacity);
    _movedBodies.reserve(kInitialListCapacity);
    _colliders.reserve(kInitialListCapacity);
    _movedColliders.reserve(kInitialListCapacity);
    _joints.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component is gone by now; any left must not touch the freed world.
    for (Collider2D* collider : _colliders) collider->WorldDestroyed();
    for (Rigidbody2D* body : _bodies) body->WorldDestroyed();
    for (SpringJoint2D* joint : _joints) joint->WorldDestroyed();
    // The lists hold only components with a body, fixtures or an enabled joint; the handle tables
    // also reach those that merely own a handle. A component may be told twice, and
    // `WorldDestroyed` must not alter the list or table being walked.
    _colliderHandles.ForEach([](Collider2D& c) { c.WorldDestroyed(); });
    _bodyHandles.ForEach([](Rigidbody2D& b) { b.WorldDestroyed(); });
    _jointHandles.ForEach([](SpringJoint2D& j) { j.WorldDestroyed(); });
    _world->SetContactListener(nullptr);
    _world->SetDestructionListener(nullptr);
    _world.reset();
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    _world->SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so they would hang where they are until
    // something else woke them.
    for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

Vector2 PhysicsWorld::Gravity() const { return FromB2(_world->GetGravity()); }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("SetLayerCollision needs layers 0 to 31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    // Both directions are written to keep the matrix symmetric: turning off 2 and 5 clears bit 5
    // in row 2 and bit 2 in row 5. Comparing row `layerA` alone is then enough to notice a change.
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        uint32_t& mask = _layerMasks[static_cast<std::size_t>(row)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    uint32_t before = _layerMasks[static_cast<std::size_t>(layerA)];
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing contacts are checked again, and new pairs found, before the next step (once for
    // any number of changes).
    if (before != _layerMasks[static_cast<std::size_t>(layerA)]) _layerMatrixChanged = true;
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
    return ((_layerMasks[static_cast<std::size_t>(layerA)] >> layerB) & 1u) != 0;
}

// Made on first use and freed with the world. Box2D cannot create bodies while it steps, so the
// first call must come outside a step.
b2Body& PhysicsWorld::GroundBody() {
    if (!_groundBody) {
        b2BodyDef def;
        def.type = b2_staticBody;
        _groundBody = _world->CreateBody(&def);
    }
    return *_groundBody;
}

void PhysicsWorld::ReleaseColliderHandle(PhysicsHandle handle) { _colliderHandles.Release(handle); }

void PhysicsWorld::AddBody(Rigidbody2D& body) { AddIndexed(_bodies, body); }
void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    // A body that leaves must also leave the queue, or the next step would prepare a pointer that
    // may be dead. The flag spares the search for bodies that are not queued.
    if (body.QueuedForStep()) {
        body.QueuedForStep() = false;
        std::erase(_movedBodies, &body);
    }
    RemoveIndexed(_bodies, body);
}

void PhysicsWorld::QueueForStep(Rigidbody2D& body) {
    // A body is queued at most once, and only while it is listed, since the queue is sorted by
    // list index.
    if (body.QueuedForStep() || body.WorldIndex() < 0) return;
    body.QueuedForStep() = true;
    _movedBodies.push_back(&body);
}
void PhysicsWorld::AddCollider(Collider2D& collider) { AddIndexed(_colliders, collider); }
void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.QueuedForStep()) {
        collider.QueuedForStep() = false;
        std::erase(_movedColliders, &collider);
    }
    RemoveIndexed(_colliders, collider);
}

// Expects a collider that is not queued yet: a second entry would have it prepared twice in one
// step.
void PhysicsWorld::QueueForStep(Collider2D& collider) {
    collider.QueuedForStep() = true;
    _movedColliders.push_back(&collider);
}
void PhysicsWorld::AddJoint(SpringJoint2D& joint) { AddIndexed(_joints, joint); }
void PhysicsWorld::RemoveJoint(SpringJoint2D& joint) { RemoveIndexed(_joints, joint); }

void PhysicsWorld::BodyCreated(Rigidbody2D& body) {
    for (std::size_t i = 0; i < _joints.size(); ++i)
        if (_joints[i]->UsesBody(body)) _joints[i]->Refresh();
}

void PhysicsWorld::BodyDestroying(Rigidbody2D& body) {
    // Has to run while the body still exists, because Box2D frees the joints attached to a body
    // together with it.
    for (std::size_t i = 0; i < _joints.size(); ++i)
        if (_joints[i]->UsesBody(body)) _joints[i]->DestroyJoint();
}

void PhysicsWorld::BodyMassChanged(Rigidbody2D& body) {
    for (std::size_t i = 0; i < _joints.size(); ++i)
        if (_joints[i]->UsesBody(body)) _joints[i]->UpdateSpring();
}

void PhysicsWorld::FlushReportsOf(PhysicsHandle collider) { _reporter->FlushReportsOf(collider); }

// --- The step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep() {
    const float dt = _app.GetTime().fixedDeltaTime;
    PrepareStep(dt);
    _stepping = true;
    _world->Step(dt, kVelocityIterations, kPositionIterations);
    _stepping = false;
    ++_stepCount;
    // Bodies are finished before reports go out, so listeners run with `_stepping` false and the
    // step count already raised.
    FinishStep();
    _reporter->DeliverQueued();
}

void PhysicsWorld::Render() {
    if (!_drawInterpolation) return;
    const TimeState& time = _app.GetTime();
    // With a step of 0.02, a time of 1.03 and a fixed time of 1.02 give 0.5, halfway between the
    // last two poses.
    const float alpha =
        Mathf::Clamp01(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
    for (Rigidbody2D* body : _bodies) body->ShowInterpolatedPose(alpha);
    _showingInterpolation = true;
}

void PhysicsWorld::EndFrame() {
    // Tests what `Render` did rather than the setting, so poses are restored even if interpolation
    // was switched off in between.
    if (!_showingInterpolation) return;
    _showingInterpolation = false;
    for (Rigidbody2D* body : _bodies) body->ShowSteppedPose();
}

void PhysicsWorld::PrepareStep(float dt) {
    if (_layerMatrixChanged) {
        _layerMatrixChanged = false;
        for (Collider2D* collider : _colliders)
            for (b2Fixture* fixture : collider->Fixtures()) fixture->Refilter();
        // Box2D does not update a contact while both its bodies sleep, so bodies are woken to let
        // the new layer rules take effect.
        for (b2Body* body = _world->GetBodyList(); body; body = body->GetNext())
            if (body->GetType() != b2_staticBody) body->SetAwake(true);
    }
    // Neither list changes here: rebuilding a collider keeps it registered. Bodies that can
    // move keep their pose; those moved by other code or given a kinematic move are prepared
    // in the order of the world's list, as every body once was.
    for (Rigidbody2D* body : _bodies)
        if (body->BodyType() != Rigidbody2D::BodyTypeEnum::Static) body->KeepPoseBeforeStep();
    std::sort(_movedBodies.begin(), _movedBodies.end(),
              [](Rigidbody2D* a, Rigidbody2D* b) { return a->WorldIndex() < b->WorldIndex(); });
    for (std::size_t i = 0; i < _movedBodies.size(); ++i) {
        Rigidbody2D* body = _movedBodies[i];
        // Cleared before the call, so a body that is queued again while being prepared is appended
        // and handled later in this same loop; the index loop allows for that growth.
        body->QueuedForStep() = false;
        body->PrepareStep(dt);
    }
    _movedBodies.clear();
    // Colliders whose transform and layer stayed as they were have nothing to do; the others go
    // in the order of the world's list, as every collider once did.
    std::sort(_movedColliders.begin(), _movedColliders.end(),
              [](Collider2D* a, Collider2D* b) { return a->WorldIndex() < b->WorldIndex(); });
    for (std::size_t i = 0; i < _movedColliders.size(); ++i) {
        Collider2D* collider = _movedColliders[i];
        collider->QueuedForStep() = false;
        collider->PrepareStep();
    }
    _movedColliders.clear();
}

void PhysicsWorld::FinishStep() {
    // Static bodies are not moved by the step, so they are skipped here just as they are when
    // poses are kept beforehand.
    for (Rigidbody2D* body : _bodies)
        if (body->BodyType() != Rigidbody2D::BodyTypeEnum::Static) body->FinishStep();
}

}  // namespace platform
