/*
 * Checks how a particle system emits, ages, moves and drops its particles, and how it plays over
 * frames. Some tests call Emit and Simulate directly, so they control each time step themselves;
 * those about playing, stopping and duration let a HeadlessRunner step the application at 0.02 s a
 * frame. Long lifetimes in the frame-driven tests keep particles from dying, so the count equals
 * the number emitted.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/ParticleSystem.h"
#include "support/AllocationCounter.h"

using platform::ParticleSystem;
using platform::Vector3;

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the application must stay first: the object and
    // its component are created after it. Both are held by reference, and the fixture does not
    // delete them.
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::GameObject& object = platform::GameObject::Create("Burst");
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, EmitParamsOverrideTheMainSettings) {
    ParticleSystem::MainSettings main;
    main.startSize = 3;
    main.startLifetime = 2;
    main.startColor = platform::Color::Red();
    main.simulationSpace = ParticleSystem::SimulationSpaceEnum::World;
    ps.SetMain(main);
    // The position is set before emitting because a world-space particle takes it at that moment.
    // The explicit position below is used as it is, not added to this one.
    object.GetTransform().SetPosition({1, 2, 3});

    ParticleSystem::EmitParams params;
    params.position = Vector3{5, 0, 0};
    params.velocity = Vector3{0, 1, 0};
    params.startSize = 8;
    params.startLifetime = 1;
    params.startColor = platform::Color{1, 1, 1, 0.5882353f};
    params.rotation = 45;
    ps.Emit(params, 1);
    ps.Emit(1);

    ASSERT_EQ(ps.ParticleCount(), 2);
    const auto& given = ps.Particles()[0];
    EXPECT_EQ(given.position, (Vector3{5, 0, 0}));
    EXPECT_FLOAT_EQ(given.startSize, 8);
    EXPECT_FLOAT_EQ(given.startLifetime, 1);
    EXPECT_FLOAT_EQ(given.startColor.a, 0.5882353f);
    EXPECT_FLOAT_EQ(given.rotation, 45);
    const auto& defaults = ps.Particles()[1];
    EXPECT_EQ(defaults.position, (Vector3{1, 2, 3})) << "a world system emits at its position";
    // The settings above leave the start speed alone, so the 5 is its default.
    EXPECT_EQ(defaults.velocity, (Vector3{0, 0, 5})) << "along its forward axis at the start speed";
    EXPECT_FLOAT_EQ(defaults.startSize, 3);
    EXPECT_EQ(defaults.startColor, platform::Color::Red());

    // The given particle dies after its 1 s, the other after 2 s; both move meanwhile.
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.Particles()[0].position.y, 0.5f, 1e-5f);
    // This brings the total to 1.1 s, past the first particle's lifetime. The survivor then sits
    // at index 0, and its size of 3 shows that it is the one emitted with the defaults.
    ps.Simulate(0.6f);
    ASSERT_EQ(ps.ParticleCount(), 1);
    EXPECT_FLOAT_EQ(ps.Particles()[0].startSize, 3);
    ps.Simulate(1.0f);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PoolIsFixedBySizeAndEmittingAllocatesNothing) {
    ps.SetMaxParticles(5);
    ps.Emit(10);
    EXPECT_EQ(ps.ParticleCount(), 5) << "particles beyond the pool are dropped";
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.SetMaxParticles(200);
    ParticleSystem::EmitParams params;
    params.position = Vector3{1, 1, 0};
    params.startLifetime = 0.05f;
    // Counting starts after the pool is resized, so only the loop is measured. The loop emits 300
    // particles into a pool of 200, so the slots of dead ones have to be reused.
    testsupport::AllocationCounter allocations;
    for (int frame = 0; frame < 100; ++frame) {
        ps.Emit(params, 3);
        ps.Simulate(0.02f);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    // After each step the latest three groups are 0.02, 0.04 and 0.06 s old; the last is past its
    // 0.05 s lifetime, which leaves 2 × 3 particles.
    EXPECT_EQ(ps.ParticleCount(), 6) << "two frames' worth are alive at any time";

    ps.SetMaxParticles(4);
    EXPECT_EQ(ps.ParticleCount(), 4) << "shrinking the pool drops what no longer fits";
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    ps.SetEmissionRate(10);
    ps.SetStartLifetime(100);
    platform::HeadlessRunner runner(app, 0.02);
    runner.Step(51);  // Start, then 1 s of frames
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 10);

    ps.Stop();
    // Another second of frames would bring 10 more particles if the system were still emitting.
    runner.Step(50);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 10) << "stopping keeps what is alive";
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(ParticleSystem::StopBehaviorEnum::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsAlive());

    ps.SetEmissionEnabled(false);
    ps.Play();
    // The system does play during this second, so the zero count comes from the emission switch
    // and not from being stopped.
    runner.Step(50);
    EXPECT_EQ(ps.ParticleCount(), 0) << "emission off";
}

TEST_F(ParticleSystemTest, StartSettingsBeforeTheFirstFrameWin) {
    ParticleSystem::MainSettings main;
    main.loop = false;
    main.duration = 0.5f;
    main.startLifetime = 100;
    ps.SetMain(main);
    ps.SetEmissionRate(20);

    platform::GameObject& other = platform::GameObject::Create("Shared burst");
    ParticleSystem& idle = other.AddComponent<ParticleSystem>();
    idle.Stop();  // told to stop before its first frame: playing on awake does not override that

    platform::HeadlessRunner runner(app, 0.02);
    // One starting frame and 2 s of playing: a system that ignored its duration would have emitted
    // 40 particles, not 10.
    runner.Step(101);
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_EQ(idle.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying()) << "a one-shot system stops after its duration";
    EXPECT_EQ(ps.ParticleCount(), 10) << "0.5 s at 20 per second";
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ps.SetGravityModifier(1);
    ParticleSystem::EmitParams still;
    // Zero velocity replaces the forward start speed, so the particle moves by gravity alone:
    // -9.81 × 0.5 s = -4.905.
    still.velocity = Vector3{};
    ps.Emit(still, 1);
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.Particles()[0].velocity.y, -4.905f, 1e-4f);

    // A local system carries its particles along; a world one leaves them behind.
    object.GetTransform().SetPosition({10, 0, 0});
    EXPECT_NEAR(ps.WorldBounds().center.x, 10.0f, 1e-4f);
    // The stored position is not converted on the switch: x = 0, until now an offset from the
    // emitter at 10, is read as a world coordinate from here on.
    ps.SetSimulationSpace(ParticleSystem::SimulationSpaceEnum::World);
    EXPECT_LT(ps.WorldBounds().Min().x, 0.0f) << "the particle at the world origin counts";
    EXPECT_GT(ps.WorldBounds().Max().x, 10.0f) << "and so does the emitter";
}

}  // namespace
