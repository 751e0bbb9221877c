/*
 * Takes components that react to visibility through one journey: a quad is created behind the
 * camera, moved in front of it and moved back. A table row wires one component to the quad and
 * returns a function that reads its effect as on or off. The loop builds a new application for
 * each row, steps frames after each move and compares the reading with the row's three expected
 * values. A new component therefore needs only a new row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/util/ActivateOnVisible.h"
#include "game/util/Billboard.h"
#include "game/util/EnableEmmisionOnVisible.h"
#include "game/util/EnableOnVisible.h"
#include "game/util/RecycleOnInvisible.h"
#include "game/util/Rotate.h"
#include "game/util/SleepRigidbody2DWhenInvisible.h"
#include "game/util/VisibilityChecker.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// A square of side 1 centred on the origin, made of two triangles that share the diagonal from
// corner 0 to corner 2.
std::shared_ptr<platform::Mesh> UnitQuad() {
    auto mesh = std::make_shared<platform::Mesh>("Quad");
    const Vector3 vertices[] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// What the last event said, with the subscriptions that keep it listening.
struct EventLog {
    // False before any event has arrived, which matches a quad that has not been seen.
    bool last = false;
    platform::EventSubscription subscriptions[2];
};

// What a component controls reads as "on" or "off"; each case wires one component to a drawn
// quad and says how to read it.
struct Case {
    const char* name;
    // Runs once, while the quad is being built, and returns the reader. Readers hold references to
    // objects of that row's application, so they must not be called after it is gone.
    std::function<std::function<bool()>(GameObject& quad)> attach;
    // Expected readings in the order of the journey. The first one is checked twice: right after
    // creation and again after two frames out of sight.
    bool atCreation, seen, unseen;
};

// Each component starts in its "unseen" state, follows the quad into view and back out again.
TEST(VisibilityComponentsTest, OffAtCreationOnWhileSeenOffOnceUnseen) {
    const Case cases[] = {
        {"ActivateOnVisible",
         [](GameObject& quad) {
             GameObject& shown = GameObject::Create("Shown");
             quad.AddComponent<game::ActivateOnVisible>().SetObjects({platform::Ref<GameObject>(shown)});
             return [&shown] { return shown.ActiveSelf(); };
         },
         false, true, false},
        {"Billboard",
         [](GameObject& quad) {
             // The component read here is the one under test. It is off while unseen, so it has to
             // hear of becoming visible even when disabled, or it could not come back on.
             auto& billboard = quad.AddComponent<game::Billboard>();
             return [&billboard] { return billboard.Enabled(); };
         },
         false, true, false},
        {"EnableEmmisionOnVisible",
         [](GameObject& quad) {
             auto& system = GameObject::Create("Sparks").AddComponent<platform::ParticleSystem>();
             quad.AddComponent<game::EnableEmmisionOnVisible>().SetParticleSystems(
                 {platform::Ref<platform::ParticleSystem>(system)});
             // Reads the emission switch and not the particles, since those already in flight may
             // outlive the switch.
             return [&system] { return system.Emission().enabled; };
         },
         false, true, false},
        {"EnableOnVisible",
         [](GameObject& quad) {
             // Serves only as something to switch on and off; its own object has no mesh.
             auto& target = GameObject::Create("Target").AddComponent<game::VisibilityChecker>();
             auto& enabler = quad.AddComponent<game::EnableOnVisible>();
             enabler.AddComponent(&target);
             auto log = std::make_shared<EventLog>();
             // The log owns the subscription, so the callback takes a raw pointer: a shared one
             // would make a cycle that keeps both alive. The returned reader holds the shared
             // pointer and so decides how long the listening lasts.
             log->subscriptions[0] = enabler.VisibilityChangedEvent.Subscribe(
                 [raw = log.get()](bool visible) { raw->last = visible; });
             return [&target, log] {
                 EXPECT_EQ(log->last, target.Enabled()) << "the event carries the new visibility";
                 return target.Enabled();
             };
         },
         false, true, false},
        {"VisibilityChecker",
         [](GameObject& quad) {
             auto& checker = quad.AddComponent<game::VisibilityChecker>();
             auto log = std::make_shared<EventLog>();
             log->subscriptions[0] =
                 checker.OnBecameVisibleEvent.Subscribe([raw = log.get()] { raw->last = true; });
             // Both events write the same flag, so the reading is whichever of them came last.
             log->subscriptions[1] =
                 checker.OnBecameInvisibleEvent.Subscribe([raw = log.get()] { raw->last = false; });
             return [log] { return log->last; };
         },
         false, true, false},
        {"Rotate",
         [](GameObject& quad) {
             auto& rotate = quad.AddComponent<game::Rotate>();
             return [&rotate] { return rotate.Enabled(); };
         },
         false, true, false},
        {"SleepRigidbody2DWhenInvisible",
         [](GameObject& quad) {
             auto& body = GameObject::Create("Body").AddComponent<platform::Rigidbody2D>();
             body.SetBodyType(platform::Rigidbody2D::BodyTypeEnum::Dynamic);
             // Without gravity the body stays where it is, and nothing but the component should
             // change whether it sleeps.
             body.SetGravityScale(0.0f);
             quad.AddComponent<game::SleepRigidbody2DWhenInvisible>().SetRigidbody2D(&body);
             return [&body] { return !body.IsSleeping(); };
         },
         true, true, false},
        {"RecycleOnInvisible",
         [](GameObject& quad) {
             GameObject& pooled = GameObject::Create("Pooled");
             quad.AddComponent<game::RecycleOnInvisible>().SetObject(&pooled);
             // Starts on although the quad is out of sight: only going from seen to unseen
             // recycles the object, so one that has never been seen stays active.
             return [&pooled] { return pooled.ActiveSelf(); };
         },
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Application app{platform::ApplicationConfig{.echoLog = false}};
        platform::RenderModule::Install(app);
        platform::PhysicsWorld::Install(app);
        platform::HeadlessRunner runner{app};
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag(platform::Camera::kMainCameraTag);
        cameraObject.AddComponent<platform::Camera>();

        // Behind the camera, which looks along +z from the origin. Woken together, as a scene's
        // objects are, so that the components have their targets when they wake.
        std::function<bool()> on;
        // Declared outside the block because the quad is needed after the batch has ended, and the
        // objects have to be awake by the first reading.
        GameObject* created = nullptr;
        {
            platform::AwakeBatch batch;
            created = &GameObject::Create("Quad");
            created->GetTransform().SetPosition({0, 0, -10});
            created->AddComponent<platform::MeshFilter>().SetMesh(UnitQuad());
            created->AddComponent<platform::MeshRenderer>();
            on = c.attach(*created);
        }
        GameObject& quad = *created;
        EXPECT_EQ(on(), c.atCreation) << "at creation";
        runner.Step(2);
        EXPECT_EQ(on(), c.atCreation) << "never seen yet";

        quad.GetTransform().SetPosition({0, 0, 10});
        runner.Step(2);
        EXPECT_EQ(on(), c.seen) << "seen";

        quad.GetTransform().SetPosition({0, 0, -10});
        runner.Step(2);
        EXPECT_EQ(on(), c.unseen) << "unseen";
    }
}

}  // namespace
