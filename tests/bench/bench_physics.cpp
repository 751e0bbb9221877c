/*
 * Builds one scene twice, as game objects with components and as raw Box2D bodies, and reports how
 * much longer the first takes to step. Both builders read the same wall table, spawn grid and
 * box-or-circle rule, so a change to those reaches both sides, while sizes, damping and step
 * settings are written out separately. Both worlds are warmed up by equal step counts, then
 * advance one step each per iteration, with separate time totals whose quotient is the result.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;

// The same pile of bodies in a walled pit, built once through the platform (objects with
// components, stepped by application frames) and once in a bare Box2D world. Sleeping is off in
// both so that the load stays the same from step to step.
namespace {

constexpr int kBodies = 500;
constexpr int kWarmUpSteps = 200;

// Centre and full extents; the bare world halves the extents itself.
struct Wall {
    float x, y, width, height;
};
// The floor's top lies at y = 0 (-0.5 + 0.5) and the side walls' inner faces at x = -12 and 12.
constexpr Wall kWalls[] = {
    {0.0f, -0.5f, 24.0f, 1.0f}, {-12.5f, 10.0f, 1.0f, 22.0f}, {12.5f, 10.0f, 1.0f, 22.0f}};

// Rows of 40, spaced 0.55 apart so that bodies 0.4 across start without overlap: i = 41 gives
// column 1, row 1, at (-10.45, 1.05).
b2Vec2 Spawn(int i) { return {-11.0f + float(i % 40) * 0.55f, 0.5f + float(i / 40) * 0.55f}; }
bool IsBox(int i) { return i % 2 == 0; }

void BuildPlatformPit() {
    for (const Wall& wall : kWalls) {
        GameObject& o = GameObject::Create("wall");
        o.GetTransform().SetPosition({wall.x, wall.y, 0.0f});
        o.AddComponent<BoxCollider2D>().SetSize({wall.width, wall.height});
    }
    for (int i = 0; i < kBodies; ++i) {
        GameObject& o = GameObject::Create("body");
        b2Vec2 p = Spawn(i);
        o.GetTransform().SetPosition({p.x, p.y, 0.0f});
        o.AddComponent<Rigidbody2D>();
        if (IsBox(i))
            o.AddComponent<BoxCollider2D>().SetSize({0.4f, 0.4f});
        else
            o.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    }
}

std::unique_ptr<b2World> BuildBarePit() {
    auto world = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world->SetAllowSleeping(false);
    for (const Wall& wall : kWalls) {
        b2BodyDef def;
        def.position.Set(wall.x, wall.y);
        b2PolygonShape box;
        // SetAsBox takes half extents.
        box.SetAsBox(wall.width * 0.5f, wall.height * 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = Collider2D::kDefaultFriction;
        // Box2D clones the shape, so the local `box` may go out of scope afterwards.
        world->CreateBody(&def)->CreateFixture(&fixture);
    }
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Spawn(i);
        def.angularDamping = 0.05f;
        b2Body* body = world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.2f, 0.2f);
        b2CircleShape circle;
        circle.m_radius = 0.2f;
        b2FixtureDef fixture;
        // The two shape pointers have no common type until one is cast to the base.
        fixture.shape = IsBox(i) ? static_cast<b2Shape*>(&box) : &circle;
        fixture.density = 1.0f;
        fixture.friction = Collider2D::kDefaultFriction;
        body->CreateFixture(&fixture);
        // The platform gives every body a mass of 1; do the same here.
        b2MassData mass;
        body->GetMassData(&mass);
        // The density of 1 gives a box mass 0.16, so its ratio is 6.25. Inertia grows linearly
        // with mass, so the same factor keeps it consistent with the shape.
        float ratio = 1.0f / mass.mass;
        mass.I *= ratio;
        mass.mass = 1.0f;
        body->SetMassData(&mass);
    }
    return world;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// One physics step of the pile through the platform and through bare Box2D, measured in turns
// in the same run. `overhead` is platform time ÷ Box2D time.
static void BM_PhysicsPlatformOverBox2D(benchmark::State& state) {
    Application app({.echoLog = false});
    PhysicsWorld& physics = PhysicsWorld::Install(app);
    physics.Box2DWorld().SetAllowSleeping(false);
    HeadlessRunner runner(app);
    BuildPlatformPit();
    std::unique_ptr<b2World> bare = BuildBarePit();
    // Lets the pile drop and collide first, so that timing does not start with bodies in free
    // fall.
    runner.Step(kWarmUpSteps);
    for (int i = 0; i < kWarmUpSteps; ++i) bare->Step(0.02f, 8, 3);

    double platformSeconds = 0.0, bareSeconds = 0.0;
    bool platformFirst = true;
    for (auto _ : state) {
        auto stepPlatform = [&] {
            auto start = std::chrono::steady_clock::now();
            // Times a whole application frame, not the physics call alone.
            runner.Step(1);
            platformSeconds += Seconds(std::chrono::steady_clock::now() - start);
        };
        auto stepBare = [&] {
            auto start = std::chrono::steady_clock::now();
            bare->Step(0.02f, 8, 3);
            bareSeconds += Seconds(std::chrono::steady_clock::now() - start);
        };
        if (platformFirst) {
            stepPlatform();
            stepBare();
        } else {
            stepBare();
            stepPlatform();
        }
        // Swapping who goes first spreads any cache or ordering advantage over both sides; with
        // 1500 iterations each leads 750 times.
        platformFirst = !platformFirst;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["platform_us"] = platformSeconds / steps * 1e6;
    state.counters["box2d_us"] = bareSeconds / steps * 1e6;
    state.counters["overhead"] = platformSeconds / bareSeconds;
    std::printf("physics platform over bare Box2D, %d bodies: %.1f us vs %.1f us per step, overhead %.3fx\n",
                kBodies, platformSeconds / steps * 1e6, bareSeconds / steps * 1e6,
                platformSeconds / bareSeconds);
}
BENCHMARK(BM_PhysicsPlatformOverBox2D)->Iterations(1500)->Unit(benchmark::kMillisecond);
