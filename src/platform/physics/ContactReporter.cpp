/*
 * Turns Box2D contact callbacks into enter and exit calls on components. Callbacks only count
 * touching fixtures per collider pair and queue reports, because Box2D forbids changing its world
 * inside them; DeliverQueued sends the reports afterwards, and FlushReportsOf sends those of one
 * collider ahead of the rest. Reports hold handles that are resolved again at delivery, so a
 * collider freed in between is not touched. Pairs refer to queued exits by index, so a handled
 * report is blanked to None and keeps its place until the queue is cleared.
 */
#include "platform/physics/ContactReporter.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"

namespace platform {

namespace {
constexpr std::size_t kInitialQueueCapacity = 512;

// The fixture's user data holds a packed handle, not an address.
PhysicsHandle FixtureHandle(b2Fixture& fixture) {
    return PhysicsHandle::Unpack(static_cast<uint64_t>(fixture.GetUserData().pointer));
}

PhysicsHandle BodyHandle(b2Fixture& fixture) {
    return PhysicsHandle::Unpack(static_cast<uint64_t>(fixture.GetBody()->GetUserData().pointer));
}
}  // namespace

ContactReporter::ContactReporter(PhysicsWorld& world) : _world(world) {
    _queue.reserve(kInitialQueueCapacity);
}

// --- During the Box2D step (or a fixture's destruction): only queue ---------------------------

bool ContactReporter::MakeReport(b2Contact* contact, Report& report, bool& swapped) const {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    PhysicsHandle ha = FixtureHandle(*a), hb = FixtureHandle(*b);
    // Contacts of fixtures that carry no valid handle are not reported.
    if (!ha.IsValid() || !hb.IsValid()) return false;
    // Box2D may name the two fixtures in either order. Sorting by packed handle gives begin and
    // end the same table key; `swapped` lets the caller turn the normal to match.
    swapped = hb.Packed() < ha.Packed();
    if (swapped) {
        std::swap(a, b);
        std::swap(ha, hb);
    }
    report.colliderA = ha;
    report.colliderB = hb;
    report.bodyA = BodyHandle(*a);
    report.bodyB = BodyHandle(*b);
    // Velocities are copied now because the rest of the step, or a listener, may change them
    // before delivery.
    report.velocityA = a->GetBody()->GetLinearVelocity();
    report.velocityB = b->GetBody()->GetLinearVelocity();
    bool trigger = a->IsSensor() || b->IsSensor();
    // One sensor is enough to make a trigger pair. The kind is an enter here; EndContact turns it
    // into the matching exit.
    report.kind = trigger ? KindEnum::TriggerEnter : KindEnum::CollisionEnter;
    return true;
}

void ContactReporter::BeginContact(b2Contact* contact) {
    Report report;
    bool swapped = false;
    if (!MakeReport(contact, report, swapped)) return;
    ContactPairTable::Entry& pair = _pairs.FindOrAdd(report.colliderA.Packed(), report.colliderB.Packed());
    // Only the first touching fixture pair is reported: when a second fixture of the same collider
    // touches, the count goes from 1 to 2 and nothing is queued.
    if (++pair.touching != 1) return;
    KindEnum exitKind =
        report.kind == KindEnum::TriggerEnter ? KindEnum::TriggerExit : KindEnum::CollisionExit;
    // The kinds must match to cancel out. If a collision ended and the pair now touches as a
    // trigger, both the old exit and the new enter are delivered.
    if (pair.pendingExit >= 0 && _queue[static_cast<std::size_t>(pair.pendingExit)].kind == exitKind) {
        // The pair ended and began again before the end was heard: to the game it never ended.
        _queue[static_cast<std::size_t>(pair.pendingExit)].kind = KindEnum::None;
        pair.pendingExit = -1;
        return;
    }
    if (report.kind == KindEnum::CollisionEnter) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        report.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        // Box2D's normal points from its fixture A to B; after a swap it is negated so that it
        // points from the report's A to B.
        report.normal = swapped ? -manifold.normal : manifold.normal;
        for (int i = 0; i < report.pointCount; ++i) {
            report.points[i] = manifold.points[i];
            report.separations[i] = manifold.separations[i];
        }
    }
    _queue.push_back(report);
}

void ContactReporter::EndContact(b2Contact* contact) {
    Report report;
    bool swapped = false;
    if (!MakeReport(contact, report, swapped)) return;
    ContactPairTable::Entry* pair = _pairs.Find(report.colliderA.Packed(), report.colliderB.Packed());
    // An end with no counted begin is ignored, which keeps the count from going negative.
    if (!pair || pair->touching <= 0) return;
    if (--pair->touching > 0) return;
    report.kind = report.kind == KindEnum::TriggerEnter ? KindEnum::TriggerExit : KindEnum::CollisionExit;
    // The index this report gets from the push below. The pair stays in the table with a count of
    // 0, so that a new begin can still find and cancel the exit.
    pair->pendingExit = static_cast<int>(_queue.size());
    _queue.push_back(report);
}

bool ContactReporter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = _world.ResolveCollider(FixtureHandle(*fixtureA));
    const Collider2D* b = _world.ResolveCollider(FixtureHandle(*fixtureB));
    // If either collider cannot be resolved, Box2D's own category and mask filter decides.
    if (!a || !b) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    // Tests the bit of b's layer in the mask of a's layer, using the layers the fixtures were last
    // filtered with. The `& 31` keeps the shift within 32 bits.
    return ((_world.LayerMask(a->FilterLayer()) >> (b->FilterLayer() & 31)) & 1u) != 0;
}

// Box2D calls this when destroying a body takes the joint with it; the owner must drop its
// pointer, which is about to dangle.
void ContactReporter::SayGoodbye(b2Joint* joint) {
    PhysicsHandle handle = PhysicsHandle::Unpack(static_cast<uint64_t>(joint->GetUserData().pointer));
    if (SpringJoint2D* owner = _world.ResolveJoint(handle)) owner->ForgetJoint();
}

void ContactReporter::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* owner = _world.ResolveCollider(FixtureHandle(*fixture))) owner->ForgetFixture(fixture);
}

// --- After the step: deliver -----------------------------------------------------------------

void ContactReporter::Settle(const Report& report) {
    if (report.kind != KindEnum::CollisionExit && report.kind != KindEnum::TriggerExit) return;
    ContactPairTable::Entry* pair = _pairs.Find(report.colliderA.Packed(), report.colliderB.Packed());
    if (!pair) return;
    // The index is dropped first, as the report it names has been taken. The pair itself goes only
    // if it has not started touching again.
    pair->pendingExit = -1;
    if (pair->touching == 0) _pairs.Remove(report.colliderA.Packed(), report.colliderB.Packed());
}

void ContactReporter::DeliverQueued() {
    if (_delivering) return;  // the outer pass also reaches what was queued meanwhile
    _delivering = true;
    // The size is read on each turn, so reports queued by listeners are delivered in this same
    // pass.
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        // Blank entries were cancelled by a new begin or already sent by FlushReportsOf.
        if (_queue[i].kind == KindEnum::None) continue;
        Report report = _queue[i];  // listeners may queue more, which can move the queue
        _queue[i].kind = KindEnum::None;
        // Settling comes before the listeners run, so that a contact they cause does not find this
        // exit still pending.
        Settle(report);
        Deliver(report);
    }
    _queue.clear();
    _delivering = false;
}

// Sends the waiting reports that name this collider, in queue order, and leaves the others in
// place. It may run inside a listener, while DeliverQueued is still walking the queue.
void ContactReporter::FlushReportsOf(PhysicsHandle collider) {
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        if (_queue[i].kind == KindEnum::None) continue;
        if (!(_queue[i].colliderA == collider) && !(_queue[i].colliderB == collider)) continue;
        Report report = _queue[i];
        _queue[i].kind = KindEnum::None;
        Settle(report);
        Deliver(report);
    }
    // Clearing must wait while DeliverQueued is running, and while other reports remain, since
    // their pairs may hold indices into the queue.
    if (!_delivering) {
        bool anyLeft = false;
        for (const Report& report : _queue) anyLeft = anyLeft || report.kind != KindEnum::None;
        if (!anyLeft) _queue.clear();
    }
}

void ContactReporter::Deliver(const Report& report) {
    const bool enter = report.kind == KindEnum::CollisionEnter || report.kind == KindEnum::TriggerEnter;
    if (report.kind == KindEnum::TriggerEnter || report.kind == KindEnum::TriggerExit) {
        // Resolve again before each side: the first side's listeners may have freed the other.
        Collider2D* a = _world.ResolveCollider(report.colliderA);
        Collider2D* b = _world.ResolveCollider(report.colliderB);
        if (a && b) SendTrigger(*a, report.bodyA, *b, enter);
        a = _world.ResolveCollider(report.colliderA);
        b = _world.ResolveCollider(report.colliderB);
        if (a && b) SendTrigger(*b, report.bodyB, *a, enter);
        return;
    }
    // Side 0 tells A about B, side 1 tells B about A. Both are resolved anew on each turn, and if
    // the first side's listeners freed either, the second side hears nothing.
    for (int side = 0; side < 2; ++side) {
        Collider2D* a = _world.ResolveCollider(report.colliderA);
        Collider2D* b = _world.ResolveCollider(report.colliderB);
        if (!a || !b) return;
        const bool forA = side == 0;
        Collision2D collision;
        collision.collider = forA ? b : a;
        collision.otherCollider = forA ? a : b;
        collision.rigidbody = _world.ResolveBody(forA ? report.bodyB : report.bodyA);
        collision.otherRigidbody = _world.ResolveBody(forA ? report.bodyA : report.bodyB);
        // The other side's velocity minus this one's: with A moving at 3 and B at rest, A is told
        // -3 and B is told 3.
        b2Vec2 relative = forA ? report.velocityB - report.velocityA : report.velocityA - report.velocityB;
        collision.relativeVelocity = FromB2(relative);
        // An exit carries no points, so the loop below does nothing for it.
        collision.contactCount = enter ? report.pointCount : 0;
        // The normal points from A to B: B is pushed along it, A against it.
        Vector2 normal = FromB2(forA ? -report.normal : report.normal);
        for (int i = 0; i < collision.contactCount; ++i)
            collision.contacts[static_cast<std::size_t>(i)] = {FromB2(report.points[i]), normal,
                                                               report.separations[i]};
        SendCollision(*collision.otherCollider, forA ? report.bodyA : report.bodyB, collision, enter);
    }
}

void ContactReporter::SendCollision(Collider2D& self, PhysicsHandle selfBody, const Collision2D& collision,
                                    bool enter) {
    KindEnum kind = enter ? KindEnum::CollisionEnter : KindEnum::CollisionExit;
    Ref<Rigidbody2D> body = _world.ResolveBody(selfBody);
    // Held as a Ref because listeners on the collider's own object may free the body's object
    // before its turn.
    Ref<GameObject> bodyObject = body ? &body->GetGameObject() : nullptr;
    GameObject& own = self.GetGameObject();
    SendToObject(own, kind, &collision, nullptr);
    // A body on a parent object hears the report too; when body and collider share one object, it
    // is told once.
    if (GameObject* other = bodyObject.Get(); other && other != &own)
        SendToObject(*other, kind, &collision, nullptr);
}

void ContactReporter::SendTrigger(Collider2D& self, PhysicsHandle selfBody, Collider2D& other, bool enter) {
    KindEnum kind = enter ? KindEnum::TriggerEnter : KindEnum::TriggerExit;
    Ref<Rigidbody2D> body = _world.ResolveBody(selfBody);
    Ref<GameObject> bodyObject = body ? &body->GetGameObject() : nullptr;
    Ref<Collider2D> otherRef = &other;
    GameObject& own = self.GetGameObject();
    SendToObject(own, kind, nullptr, &other);
    // The first object's listeners may also have freed the other collider, which the second call
    // would pass on; then the call is skipped.
    if (GameObject* target = bodyObject.Get(); target && target != &own && otherRef)
        SendToObject(*target, kind, nullptr, &other);
}

void ContactReporter::SendToObject(GameObject& object, KindEnum kind, const Collision2D* collision,
                                   Collider2D* other) {
    // Listeners may add components (the list can move) or, outside a frame, free the object.
    Ref<GameObject> alive = &object;
    // All conditions are checked again before each component. `alive` has to come first, since the
    // object must not be read once freed; deactivating it stops the remaining calls.
    for (std::size_t i = 0; alive && object.ActiveInHierarchy() && i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        if (component.IsDestroyRequested()) continue;
        // `collision` is set only for the collision kinds and `other` only for the trigger kinds,
        // so each case must use its own.
        switch (kind) {
            case KindEnum::CollisionEnter:
                component.OnCollisionEnter2D(*collision);
                break;
            case KindEnum::CollisionExit:
                component.OnCollisionExit2D(*collision);
                break;
            case KindEnum::TriggerEnter:
                component.OnTriggerEnter2D(*other);
                break;
            case KindEnum::TriggerExit:
                component.OnTriggerExit2D(*other);
                break;
            case KindEnum::None:
                break;
        }
    }
}

}  // namespace platform
