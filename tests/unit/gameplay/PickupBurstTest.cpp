/*
 * Checks that a pickup, when touched, makes the particle system of the effects object emit one
 * particle with the size and lifetime of its kind, at the place of the pickup. A table lists the
 * three kinds with their creating function and expected values, and one loop runs the same steps
 * for each. A second test shows that a coin can be picked up with no burst in the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/gameplay/Coin.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PickupBurst.h"
#include "game/gameplay/PickupSetup.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"

namespace {

using namespace game;

TEST(PickupBurst, EachPickupEmitsOneParticleOfItsOwnKindWhereItWas) {
    struct Case {
        const char* what;
        std::function<platform::GameObject&(platform::Vector2)> create;
        float size;
        float lifetime;
    };
    const std::vector<Case> cases = {
        {"coin", [](platform::Vector2 p) -> platform::GameObject& { return PickupSetup::CreateCoin(p); }, 2.0f, 1.0f},
        {"crystal", [](platform::Vector2 p) -> platform::GameObject& { return PickupSetup::CreateCrystal(p); }, 8.0f,
         1.0f},
        {"speed-up",
         [](platform::Vector2 p) -> platform::GameObject& {
             return PickupSetup::CreateSpeedUpPickup(p, SpeedUpPickup::SpeedUpPickupTypeEnum::Bolt);
         },
         15.0f, 0.6f},
    };
    for (const Case& c : cases) {
        // Each case gets its own application, so effects objects and particles of one kind cannot
        // reach the count of the next.
        platform::Application app{platform::ApplicationConfig{.echoLog = false}};
        platform::PhysicsWorld::Install(app);
        platform::HeadlessRunner runner{app};
        // The effects' burst sits away from the origin and simulates locally.
        platform::GameObject& effects = platform::GameObject::Create("Effects");
        effects.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        auto& system = effects.AddComponent<platform::ParticleSystem>();
        // With the system's own emission off, any particle counted below comes from a pickup.
        system.SetEmissionEnabled(false);
        effects.AddComponent<PickupBurst>();

        platform::GameObject& pickup = c.create({3.0f, 4.0f});
        auto& hand = platform::GameObject::Create("Hand").AddComponent<platform::CircleCollider2D>();
        runner.Step();
        ASSERT_EQ(system.ParticleCount(), 0) << c.what;

        // GetComponent gives null for the kinds this pickup is not, and the check in the loop
        // skips those. The casts give the three pointers the one type that the list needs.
        for (platform::Component* component : {static_cast<platform::Component*>(pickup.GetComponent<Coin>()),
                                               static_cast<platform::Component*>(pickup.GetComponent<Crystal>()),
                                               static_cast<platform::Component*>(pickup.GetComponent<SpeedUpPickup>())})
            if (component) {
                component->OnTriggerEnter2D(hand);
                // The second touch must add no particle, which is why the count below is exactly
                // 1.
                component->OnTriggerEnter2D(hand);
            }
        ASSERT_EQ(system.ParticleCount(), 1) << c.what;
        const platform::Particle& particle = system.Particles()[0];
        EXPECT_FLOAT_EQ(particle.startSize, c.size) << c.what;
        EXPECT_FLOAT_EQ(particle.startLifetime, c.lifetime) << c.what;
        EXPECT_NEAR(particle.startColor.a, 150.0f / 255.0f, 1e-6) << c.what;
        // Particles are stored relative to the effects object at (10, 0), so a pickup at (3, 4)
        // gives a local position of (-7, 4). Comparing that with the pickup directly would fail,
        // so it is turned into world space first.
        const platform::Vector3 world = effects.GetTransform().TransformPoint(particle.position);
        EXPECT_NEAR(world.x, 3.0f, 1e-5) << c.what;
        EXPECT_NEAR(world.y, 4.0f, 1e-5) << c.what;
    }
}

TEST(PickupBurst, PickupsWithoutABurstStillWork) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::PhysicsWorld::Install(app);
    platform::HeadlessRunner runner{app};
    Coin& coin = *PickupSetup::CreateCoin({0.0f, 0.0f}).GetComponent<Coin>();
    auto& hand = platform::GameObject::Create("Hand").AddComponent<platform::CircleCollider2D>();
    // No effects object was created here, so the touch finds no burst to emit from and must still
    // mark the coin as picked up.
    runner.Step();
    coin.OnTriggerEnter2D(hand);
    EXPECT_TRUE(coin.PickedUp());
}

}  // namespace
