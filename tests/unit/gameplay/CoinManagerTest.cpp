/*
 * Checks the life of a coin from registration through pickup to destruction, and the counts the
 * manager keeps meanwhile. Coins made by the setup code register with the manager by the end of
 * the first step, so each test steps before it reads a count. Touches are delivered by calling
 * OnTriggerEnter2D directly, and simulated time is then run to pass the delay before a collected
 * coin is destroyed. Hiding goes through the manager and switches the coins' objects on and off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/PickupSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace game;

struct CoinManagerFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    CoinManager* manager = nullptr;
    platform::Collider2D* hand = nullptr;  // stands for a collider of the runner
    int managerEvents = 0;
    platform::EventSubscription subscription;

    void SetUp() override {
        platform::PhysicsWorld::Install(app);
        manager = &platform::GameObject::Create("Managers").AddComponent<CoinManager>();
        // The manager's own count is compared inside the listener, because a check after the touch
        // could not tell whether the count or the event came first.
        subscription = manager->CoinWasPickedUpEvent.Subscribe([this] {
            // The count has already gone up when listeners hear of the pickup.
            EXPECT_EQ(manager->NumberOfPickedCoins(), managerEvents + 1);
            ++managerEvents;
        });
        platform::GameObject& body = platform::GameObject::Create("Hand");
        body.SetLayer(GameLayers::kPlayer);
        body.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        hand = &body.AddComponent<platform::CircleCollider2D>();
    }
    Coin& MakeCoin(float x) {
        return *PickupSetup::CreateCoin({x, 50.0f}).GetComponent<Coin>();
    }
};

TEST_F(CoinManagerFixture, EachCoinCountsOnceAndStaysRegisteredAfterItIsGone) {
    // A Ref turns false once its coin is destroyed, so the test can ask about coins that are gone.
    // A plain pointer would dangle there.
    std::vector<platform::Ref<Coin>> coins = {&MakeCoin(1), &MakeCoin(2), &MakeCoin(3)};
    runner.Step();
    ASSERT_EQ(manager->NumberOfCoins(), 3);

    coins[0]->OnTriggerEnter2D(*hand);
    coins[0]->OnTriggerEnter2D(*hand);  // a second collider of the runner
    coins[1]->OnTriggerEnter2D(*hand);
    EXPECT_EQ(manager->NumberOfPickedCoins(), 2);
    EXPECT_EQ(managerEvents, 2);
    EXPECT_FALSE(manager->AllCoinsPicked());

    // Collected coins go 1.5 s later; the untouched one stays.
    runner.RunFor(1.4);
    EXPECT_TRUE(coins[0]);
    // 1.4 s and 0.2 s make 1.6 s, just past the delay of 1.5 s, so the two checks close in on the
    // moment of destruction from both sides.
    runner.RunFor(0.2);
    EXPECT_FALSE(coins[0]);
    EXPECT_FALSE(coins[1]);
    EXPECT_TRUE(coins[2]);
    // Destroyed coins stay in the total. If they dropped out, the level would hold one coin with
    // two picked, and the comparison behind AllCoinsPicked would lose its meaning.
    EXPECT_EQ(manager->NumberOfCoins(), 3);

    coins[2]->OnTriggerEnter2D(*hand);
    EXPECT_TRUE(manager->AllCoinsPicked());
}

TEST_F(CoinManagerFixture, PickupPlaysTheCollectAnimation) {
    platform::GameObject& object = PickupSetup::CreateCoin({0.0f, 50.0f});
    auto* animator = object.GetComponent<platform::Animator>();
    runner.Step();
    ASSERT_NE(animator, nullptr);
    // The animator stays off until the pickup, so an untouched coin does not run its death
    // animation.
    EXPECT_FALSE(animator->Enabled());
    object.GetComponent<Coin>()->OnTriggerEnter2D(*hand);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(Coin::kDeathAnimationState));
}

TEST_F(CoinManagerFixture, LevelWithoutCoinsHasThemAllPicked) {
    runner.Step();
    EXPECT_EQ(manager->NumberOfCoins(), 0);
    // Zero picked of zero registered counts as complete, so a level without coins is not held
    // back.
    EXPECT_TRUE(manager->AllCoinsPicked());
}

TEST_F(CoinManagerFixture, HidingCoversCoinsThatRegisterLater) {
    Coin& early = MakeCoin(1);
    runner.Step();
    manager->SetHideCoins(true);
    // This coin does not exist yet when hiding is switched on. It is hidden as it registers during
    // the next step.
    Coin& late = MakeCoin(2);
    runner.Step();
    EXPECT_FALSE(early.GetGameObject().ActiveSelf());
    EXPECT_FALSE(late.GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->NumberOfCoins(), 2);
    EXPECT_FALSE(manager->AllCoinsPicked());

    manager->SetHideCoins(false);
    EXPECT_TRUE(early.GetGameObject().ActiveSelf());
    EXPECT_TRUE(late.GetGameObject().ActiveSelf());
}

TEST_F(CoinManagerFixture, ShowingSkipsDestroyedCoinsAndRewritingTheValueChangesNothing) {
    platform::Ref<Coin> picked = &MakeCoin(1);
    Coin& other = MakeCoin(2);
    runner.Step();
    picked->OnTriggerEnter2D(*hand);
    // 2.0 s is longer than the 1.5 s delay, so the manager's list now holds a coin that no longer
    // exists, and showing the coins again has to pass over it.
    runner.RunFor(2.0);
    ASSERT_FALSE(picked);

    manager->SetHideCoins(true);
    manager->SetHideCoins(false);
    EXPECT_TRUE(other.GetGameObject().ActiveSelf());

    // Writing the current value leaves objects as others set them.
    other.GetGameObject().SetActive(false);
    manager->SetHideCoins(false);
    EXPECT_FALSE(other.GetGameObject().ActiveSelf());
}

TEST_F(CoinManagerFixture, MarkAllCoinsPickedHack) {
    MakeCoin(1);
    MakeCoin(2);
    runner.Step();
    // No coin was touched here: the call raises the picked count to the number of registered
    // coins, which is 2.
    manager->MarkAllCoinsPickedHack();
    EXPECT_EQ(manager->NumberOfPickedCoins(), 2);
    EXPECT_TRUE(manager->AllCoinsPicked());
}

TEST(CoinWithoutManager, IsCollectedButUncountedWithAWarning) {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::PhysicsWorld::Install(app);
    platform::HeadlessRunner runner{app};
    Coin& coin = *PickupSetup::CreateCoin({0.0f, 50.0f}).GetComponent<Coin>();
    runner.Step();
    EXPECT_TRUE(app.GetLog().Contains("[Coin] No CoinManager"));
    // This hand is given no layer, and the coin still accepts its touch.
    auto& hand = platform::GameObject::Create("Hand").AddComponent<platform::CircleCollider2D>();
    int events = 0;
    auto sub = coin.CoinWasPickedUpEvent.Subscribe([&] { ++events; });
    coin.OnTriggerEnter2D(hand);
    EXPECT_EQ(events, 1);
}

}  // namespace
