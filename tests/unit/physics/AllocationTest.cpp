#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/physics/Physics2D.h"
#include "support/AllocationCounter.h"
#include "unit/physics/PhysicsTestScene.h"

using namespace platform;
using namespace physicstest;

namespace {

// Counts its object's reports and queries the world in every physics step, as the runner's
// ground detection and area detector do.
class BusyListener : public Component {
public:
    static inline long reports = 0;
    static inline long hits = 0;
    std::array<RaycastHit2D, 8> castHits;
    std::array<Collider2D*, 8> overlaps;
    void FixedUpdate() override {
        Vector2 p = GetGameObject().GetComponent<Rigidbody2D>()->Position();
        hits +=
            Physics2D::CircleCast(p, 0.1f, {0.0f, -1.0f}, 0.5f, castHits.data(), 8, Physics2D::kAllLayers);
        hits += Physics2D::Raycast(p, {1.0f, 0.0f}, 2.0f, castHits.data(), 8, Physics2D::kAllLayers, true);
        hits += Physics2D::OverlapCircle(p, 0.5f, overlaps.data(), 8, Physics2D::kAllLayers, true);
    }
    void OnCollisionEnter2D(const Collision2D& c) override { reports += c.contactCount > 0; }
    void OnCollisionExit2D(const Collision2D&) override { ++reports; }
    void OnTriggerEnter2D(Collider2D&) override { ++reports; }
    void OnTriggerExit2D(Collider2D&) override { ++reports; }
};

// Sweeps a kinematic paddle to and fro, and switches a trigger and a solid bar on and off.
class Stirrer : public Component {
public:
    Rigidbody2D* paddle = nullptr;
    Collider2D* blinkingTrigger = nullptr;
    Collider2D* blinkingBar = nullptr;
    int step = 0;
    void FixedUpdate() override {
        ++step;
        float x = 4.0f * std::sin(float(step) * 0.05f);
        paddle->MovePosition({x, 1.5f});
        if (step % 25 == 0) blinkingTrigger->SetEnabled(!blinkingTrigger->Enabled());
        if (step % 40 == 0) blinkingBar->SetEnabled(!blinkingBar->Enabled());
    }
};

GameObject& Wall(const char* name, Vector2 at, Vector2 size) {
    GameObject& o = GameObject::Create(name);
    o.GetTransform().SetPosition({at.x, at.y, 0.0f});
    o.AddComponent<BoxCollider2D>().SetSize(size);
    return o;
}

}  // namespace

// A warmed-up busy world — bouncing bodies, contacts and trigger overlaps that keep beginning
// and ending, a kinematic mover, colliders switched on and off, queries every step — steps
// without a single heap allocation.
TEST(AllocationTest, ABusyWorldStepsWithoutAllocating) {
    World w;
    Wall("floor", {0.0f, -0.5f}, {12.0f, 1.0f});
    Wall("ceiling", {0.0f, 8.5f}, {12.0f, 1.0f});
    Wall("left", {-6.5f, 4.0f}, {1.0f, 10.0f});
    Wall("right", {6.5f, 4.0f}, {1.0f, 10.0f});
    GameObject& bar = Wall("bar", {0.0f, 5.0f}, {3.0f, 0.2f});
    GameObject& band = Wall("band", {0.0f, 3.0f}, {12.0f, 0.5f});
    auto& bandCollider = *band.GetComponent<BoxCollider2D>();
    bandCollider.SetIsTrigger(true);

    GameObject& paddle = GameObject::Create("paddle");
    paddle.GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    auto& paddleBody = paddle.AddComponent<Rigidbody2D>();
    paddleBody.SetBodyType(Rigidbody2D::BodyTypeEnum::Kinematic);
    paddle.AddComponent<BoxCollider2D>().SetSize({2.0f, 0.3f});
    auto& stirrer = paddle.AddComponent<Stirrer>();
    stirrer.paddle = &paddleBody;
    stirrer.blinkingTrigger = &bandCollider;
    stirrer.blinkingBar = bar.GetComponent<BoxCollider2D>();

    for (int i = 0; i < 80; ++i) {
        GameObject& o = GameObject::Create("body");
        o.GetTransform().SetPosition({-5.0f + float(i % 16) * 0.65f, 1.0f + float(i / 16) * 1.2f, 0.0f});
        o.AddComponent<Rigidbody2D>();
        Collider2D* shape = nullptr;
        if (i % 2 == 0) {
            auto& box = o.AddComponent<BoxCollider2D>();
            box.SetSize({0.3f, 0.3f});
            shape = &box;
        } else {
            auto& circle = o.AddComponent<CircleCollider2D>();
            circle.SetRadius(0.15f);
            shape = &circle;
        }
        shape->SetBounciness(0.95f);
        shape->SetFriction(0.1f);
        o.AddComponent<BusyListener>();
    }

    w.runner.Step(400);  // warm up: pools, pair table and report queue reach their working size
    long reportsBefore = BusyListener::reports;
    long hitsBefore = BusyListener::hits;
    int64_t stepsBefore = w.physics.StepCount();

    testsupport::AllocationCounter allocations;
    w.runner.Step(1000);
    EXPECT_EQ(allocations.Count(), 0u);

    EXPECT_EQ(w.physics.StepCount() - stepsBefore, 1000);
    EXPECT_GT(BusyListener::reports - reportsBefore, 1000);  // contacts kept churning
    EXPECT_GT(BusyListener::hits - hitsBefore, 10000);
}
