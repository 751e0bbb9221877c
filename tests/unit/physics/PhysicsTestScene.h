/*
 * Builds small physics scenes for tests and records what the physics reports. A World comes first,
 * since it owns the application the physics is installed in; MakeFloor and MakeBox then add
 * objects with colliders, and Listen attaches a ReportLog to one of them. As frames are stepped,
 * the collision and trigger callbacks go through Record, which appends an Entry, so a test can
 * afterwards read the entries in order or count one kind.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physicstest {

/// An application with a physics world, stepped one physics step per frame.
struct World {
    // The members initialise in this order and are destroyed in reverse: physics and runner both
    // need app to exist already.
    platform::Application app{{.echoLog = false}};
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Install(app);
    platform::HeadlessRunner runner{app, 0.02};
};

/// A static box whose top face is at `top`.
inline platform::GameObject& MakeFloor(const char* name, float x, float top, float width = 10.0f,
                                       float height = 1.0f) {
    platform::GameObject& floor = platform::GameObject::Create(name);
    // The position is the box's centre, so half the height comes off: top 0 with height 1 puts the
    // centre at -0.5.
    floor.GetTransform().SetPosition({x, top - height * 0.5f, 0.0f});
    floor.AddComponent<platform::BoxCollider2D>().SetSize({width, height});
    return floor;
}

inline platform::GameObject& MakeBox(const char* name, platform::Vector2 at, float size = 1.0f) {
    platform::GameObject& box = platform::GameObject::Create(name);
    box.GetTransform().SetPosition({at.x, at.y, 0.0f});
    box.AddComponent<platform::Rigidbody2D>();
    box.AddComponent<platform::BoxCollider2D>().SetSize({size, size});
    return box;
}

/// Writes down every physics report its object receives.
class ReportLog : public platform::Component {
public:
    enum class KindEnum { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Entry {
        KindEnum kind = KindEnum::CollisionEnter;
        // Held as a copy of the name, so an entry stays readable after the other object is
        // destroyed.
        std::string other;  // the other collider's object
        int contactCount = 0;
        platform::Vector2 normal;
        platform::Vector2 point;
        platform::Vector2 relativeVelocity;
        bool inFixedStep = false;
        bool otherHasBody = false;
    };

    std::vector<Entry> entries;

    int Count(KindEnum kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind;
        return n;
    }

    void OnCollisionEnter2D(const platform::Collision2D& c) override { Record(KindEnum::CollisionEnter, c); }
    void OnCollisionExit2D(const platform::Collision2D& c) override { Record(KindEnum::CollisionExit, c); }
    void OnTriggerEnter2D(platform::Collider2D& other) override { Record(KindEnum::TriggerEnter, other); }
    void OnTriggerExit2D(platform::Collider2D& other) override { Record(KindEnum::TriggerExit, other); }

private:
    void Record(KindEnum kind, const platform::Collision2D& c) {
        Entry e;
        e.kind = kind;
        e.other = c.GetGameObject().Name();
        e.contactCount = c.contactCount;
        // Without contacts, normal and point keep their defaults instead of being read from a
        // first contact that is not there.
        if (c.contactCount > 0) {
            e.normal = c.contacts[0].normal;
            e.point = c.contacts[0].point;
        }
        e.relativeVelocity = c.relativeVelocity;
        e.inFixedStep = platform::Time::InFixedStep();
        e.otherHasBody = c.rigidbody != nullptr;
        entries.push_back(e);
    }
    // A trigger report brings only the other collider, so contactCount stays 0 and otherHasBody
    // stays false, even when that object has a body.
    void Record(KindEnum kind, platform::Collider2D& other) {
        Entry e;
        e.kind = kind;
        e.other = other.GetGameObject().Name();
        e.inFixedStep = platform::Time::InFixedStep();
        entries.push_back(e);
    }
};

using Kind = ReportLog::KindEnum;

/// The object's report log, added on first use.
inline ReportLog& Listen(platform::GameObject& object) {
    // Reusing the log keeps its earlier entries and avoids a second component recording the same
    // reports.
    if (ReportLog* log = object.GetComponent<ReportLog>()) return *log;
    return object.AddComponent<ReportLog>();
}

}  // namespace physicstest
