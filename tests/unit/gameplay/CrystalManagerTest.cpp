/*
 * Checks that a crystal is counted at its first touch, lives on until its pickup animation has
 * ended, and stays in the manager's total after it is destroyed. As with coins, registration
 * happens during a step and touches are direct calls to OnTriggerEnter2D. The manager's hide
 * switch and its shortcut for marking all as picked are covered too, as is a crystal without an
 * animator.
 */
#include <gtest/gtest.h>

#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PickupSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace game;

struct CrystalManagerFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    CrystalManager* manager = nullptr;
    platform::Collider2D* hand = nullptr;

    void SetUp() override {
        platform::PhysicsWorld::Install(app);
        manager = &platform::GameObject::Create("Managers").AddComponent<CrystalManager>();
        platform::GameObject& body = platform::GameObject::Create("Hand");
        body.SetLayer(GameLayers::kPlayer);
        body.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        hand = &body.AddComponent<platform::CircleCollider2D>();
    }
    Crystal& MakeCrystal(float x) { return *PickupSetup::CreateCrystal({x, 50.0f}).GetComponent<Crystal>(); }
};

TEST_F(CrystalManagerFixture, PickupAnimationEndDestroysTheCrystalButKeepsItCounted) {
    platform::Ref<Crystal> crystal = &MakeCrystal(1);
    MakeCrystal(2);
    int events = 0;
    auto sub = manager->CrystalWasPickedUpEvent.Subscribe([&] { ++events; });
    runner.Step(10);
    ASSERT_TRUE(crystal);  // idling does not end it

    crystal->OnTriggerEnter2D(*hand);
    // The second touch falls within the pickup animation, while the crystal still exists, and must
    // not be counted again.
    crystal->OnTriggerEnter2D(*hand);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(manager->NumberOfPickedCrystals(), 1);

    runner.RunFor(PickupSetup::kCrystalPickUpAnimationLength - 0.1);
    EXPECT_TRUE(crystal);
    // The two runs end 0.1 s before and 0.1 s after the animation's length, so the crystal has to
    // go at the end of the animation and not at the touch.
    runner.RunFor(0.2);
    EXPECT_FALSE(crystal);
    EXPECT_EQ(manager->NumberOfCrystals(), 2);
    EXPECT_FALSE(manager->AllCrystalsPicked());
}

TEST_F(CrystalManagerFixture, HidingCoversLateRegistrationsAndCountsHiddenOnes) {
    // Hiding is switched on before there is any crystal, so the manager must remember the setting
    // and apply it to each one that registers.
    manager->SetHideCrystals(true);
    Crystal& late = MakeCrystal(1);
    runner.Step();
    EXPECT_FALSE(late.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->NumberOfCrystals(), 1);
    EXPECT_FALSE(manager->AllCrystalsPicked());
    manager->SetHideCrystals(false);
    EXPECT_TRUE(late.GetGameObject().ActiveSelf());
    manager->MarkAllCrystalsPickedHack();
    EXPECT_TRUE(manager->AllCrystalsPicked());
}

TEST(CrystalWithoutAnimator, IsCollectedAndStays) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::PhysicsWorld::Install(app);
    platform::HeadlessRunner runner{app};
    auto& manager = platform::GameObject::Create("Managers").AddComponent<CrystalManager>();
    // With no animator there is no animation end to destroy the object, so the crystal remains
    // after 3 s although it was counted as picked.
    platform::Ref<Crystal> crystal = &platform::GameObject::Create("Bare").AddComponent<Crystal>();
    auto& hand = platform::GameObject::Create("Hand").AddComponent<platform::CircleCollider2D>();
    runner.Step();
    crystal->OnTriggerEnter2D(hand);
    runner.RunFor(3.0);
    EXPECT_TRUE(crystal);
    EXPECT_TRUE(manager.AllCrystalsPicked());
}

}  // namespace
