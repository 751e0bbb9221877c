/*
 * Checks which speed-up pickups are present for a given count of finished objectives, and that
 * picking one up is announced through the manager. The fixture gives a test its own headless
 * application, moved on by hand in steps of 0.02 s. Pickups join the manager during a step after
 * their creation, so both tests step once before they touch a pickup or read its state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PickupSetup.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace game;
using TypeEnum = SpeedUpPickup::SpeedUpPickupTypeEnum;

struct SpeedUpPickupManagerFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    SpeedUpPickupManager* manager = nullptr;

    void SetUp() override {
        platform::PhysicsWorld::Install(app);
        manager = &platform::GameObject::Create("Managers").AddComponent<SpeedUpPickupManager>();
    }
    SpeedUpPickup& MakePickup(TypeEnum type, int threshold) {
        return *PickupSetup::CreateSpeedUpPickup({0.0f, 50.0f}, type, threshold).GetComponent<SpeedUpPickup>();
    }
};

TEST_F(SpeedUpPickupManagerFixture, PresentExactlyWhenEnoughObjectivesAreEarnedInEitherOrder) {
    for (bool writeFirst : {true, false}) {
        for (int earned = 0; earned <= 3; ++earned) {
            std::vector<SpeedUpPickup*> pickups;
            if (writeFirst) manager->SetNumberOfFinishedObjectives(earned);
            for (int threshold = 0; threshold <= 3; ++threshold) pickups.push_back(&MakePickup(TypeEnum::Bolt, threshold));
            runner.Step();  // the pickups register
            // In this order the manager still holds the count of the round before. When earned is
            // 0 here that count is 3, so the write must also work downwards and leave just the
            // pickup with threshold 0 active.
            if (!writeFirst) manager->SetNumberOfFinishedObjectives(earned);
            for (int threshold = 0; threshold <= 3; ++threshold)
                EXPECT_EQ(pickups[threshold]->GetGameObject().ActiveSelf(), earned >= threshold)
                    << "earned " << earned << ", threshold " << threshold << (writeFirst ? ", written first" : "");
            // The rounds share one manager, so the old pickups are destroyed and a step is run
            // before the next four are made.
            for (SpeedUpPickup* pickup : pickups) platform::Destroy(pickup->GetGameObject());
            runner.Step();
        }
    }
}

TEST_F(SpeedUpPickupManagerFixture, ReRaisesEachPickupOnceWithItsType) {
    SpeedUpPickup& skate = MakePickup(TypeEnum::Skate, 0);
    SpeedUpPickup& slow = MakePickup(TypeEnum::SlowTime, 0);
    platform::GameObject& body = platform::GameObject::Create("Runner");
    body.SetLayer(GameLayers::kPlayer);
    auto& collider = body.AddComponent<platform::CircleCollider2D>();
    std::vector<TypeEnum> heard;
    auto sub = manager->SpeedUpWasPickedUpEvent.Subscribe([&](TypeEnum type) { heard.push_back(type); });
    runner.Step();

    platform::Ref<SpeedUpPickup> skateRef = &skate;
    skate.OnTriggerEnter2D(collider);
    // A second touch of the same pickup must add nothing to what was heard.
    skate.OnTriggerEnter2D(collider);
    slow.OnTriggerEnter2D(collider);
    EXPECT_EQ(heard, (std::vector<TypeEnum>{TypeEnum::Skate, TypeEnum::SlowTime}));

    runner.RunFor(1.6);
    EXPECT_FALSE(skateRef);
    // The count still includes the pickup that is gone: two registered, two reported.
    EXPECT_EQ(manager->NumberOfSpeedUpPickups(), 2);
    // Writing the number again after pickups are gone is harmless.
    manager->SetNumberOfFinishedObjectives(3);
}

}  // namespace
