#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics/ContactPairTable.h"
#include "platform/physics/PhysicsHandle.h"

namespace platform {

class Collider2D;
class GameObject;
class PhysicsWorld;
struct Collision2D;

/// Box2D's callbacks for the platform world: the layer filter, and the contact listener that
/// turns Box2D's per-fixture begin and end calls into per-collider reports.
///
/// Reports are queued while Box2D steps (or destroys fixtures) and delivered after the step, in
/// the order they were queued. They name colliders and bodies by handle; a collider that is
/// destroyed first hears its remaining reports at once, so no report outlives what it names.
/// A pair that ends and starts again before anyone heard the end (a body changing type, a
/// collider rebuilt, a refiltered contact found again) reports nothing.
class ContactReporter final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit ContactReporter(PhysicsWorld& world);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    /// Delivers every queued report, including those queued by the listeners meanwhile.
    void DeliverQueued();
    /// Delivers now the queued reports that name `collider`.
    void FlushReportsOf(PhysicsHandle collider);

private:
    enum class KindEnum : uint8_t { None, CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

    struct Report {
        KindEnum kind = KindEnum::None;
        PhysicsHandle colliderA, colliderB;  // colliderA.Packed() < colliderB.Packed()
        PhysicsHandle bodyA, bodyB;          // their bodies' components when the report was made
        b2Vec2 velocityA, velocityB;
        b2Vec2 normal;  // from A towards B
        b2Vec2 points[2];
        float separations[2] = {0.0f, 0.0f};
        int pointCount = 0;
    };

    /// The report's colliders, ordered, or false for fixtures that are not the platform's.
    bool MakeReport(b2Contact* contact, Report& report, bool& swapped) const;
    void Settle(const Report& report);
    void Deliver(const Report& report);
    void SendCollision(Collider2D& self, PhysicsHandle selfBody, const Collision2D& collision, bool enter);
    void SendTrigger(Collider2D& self, PhysicsHandle selfBody, Collider2D& other, bool enter);
    void SendToObject(GameObject& object, KindEnum kind, const Collision2D* collision, Collider2D* other);

    PhysicsWorld& _world;
    std::vector<Report> _queue;
    ContactPairTable _pairs;
    bool _delivering = false;
};

}  // namespace platform
