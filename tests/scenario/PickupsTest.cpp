// Pickups, checkpoints and the finish in a real Box2D world, passed by a plain body on the
// Player layer (the runner's own scenarios are in the Boost tests).
#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/CoinManager.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/CrystalManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/PickupSetup.h"
#include "game/gameplay/SpeedUpPickupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/AllocationCounter.h"

namespace {

using namespace game;
using platform::Vector2;
using TypeEnum = SpeedUpPickup::SpeedUpPickupTypeEnum;

/// Counts the trigger entries an object hears, whatever its other components make of them.
class TriggerEntries : public platform::Component {
public:
    int count = 0;
    // Counts once per entering collider, not per body, so a body with two colliders adds two.
    void OnTriggerEnter2D(platform::Collider2D&) override { ++count; }
};

// Each test gets its own application and managers. The runner refers to the application and so is
// declared after it, which also destroys it first. The manager pointers don't own anything: the
// components belong to the "Managers" object.
struct PickupsWorld : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    // Frames last 0.02 s, so RunFor(1.0) is 50 frames and a RunUntil limit of 50 allows one
    // second.
    platform::HeadlessRunner runner{app, 0.02};
    CoinManager* coins = nullptr;
    CrystalManager* crystals = nullptr;
    CheckpointManager* checkpoints = nullptr;
    SpeedUpPickupManager* speedUps = nullptr;

    void SetUp() override { Build(); }

    void Build() {
        // The layer rules are in place before the first collider exists, and the managers before
        // the first pickup, which has to find them to register.
        GameLayers::ApplyCollisionMatrix(platform::PhysicsWorld::Install(app));
        platform::GameObject& managers = platform::GameObject::Create("Managers");
        coins = &managers.AddComponent<CoinManager>();
        crystals = &managers.AddComponent<CrystalManager>();
        checkpoints = &managers.AddComponent<CheckpointManager>();
        speedUps = &managers.AddComponent<SpeedUpPickupManager>();
    }

    /// A weightless body on the Player layer sliding along y = 0; with `second`, a second
    /// collider above the first that passes the same triggers.
    platform::Rigidbody2D& MakeBody(float x, float speed, bool second = false) {
        platform::GameObject& object = platform::GameObject::Create("Runner");
        {
            // Layer, tag, position and colliders are all set while the batch is open, so the
            // components don't come up on a half-built object. The velocity follows once the scope
            // has closed.
            platform::AwakeBatch batch;
            object.SetLayer(GameLayers::kPlayer);
            object.SetTag("Player");
            object.GetTransform().SetPosition({x, 0.0f, 0.0f});
            auto& body = object.AddComponent<platform::Rigidbody2D>();
            body.SetGravityScale(0.0f);
            object.AddComponent<platform::BoxCollider2D>().SetSize({0.4f, 0.4f});
            if (second) {
                // The box reaches from y = -0.2 to 0.2 and the circle from 0.2 to 0.5, so a
                // trigger centred at y = 0.2 is met by both.
                auto& upper = object.AddComponent<platform::CircleCollider2D>();
                upper.SetRadius(0.15f);
                upper.SetOffset({0.0f, 0.35f});
            }
        }
        auto& body = *object.GetComponent<platform::Rigidbody2D>();
        // Without gravity the speed stays constant, which makes arrival times easy to work out:
        // from x = 0 at 5 units per second, the centre is at x = 2 after 0.4 s.
        body.SetVelocity({speed, 0.0f});
        return body;
    }
};

TEST_F(PickupsWorld, CoinEnteredByTwoCollidersCountsOnce) {
    platform::GameObject& coinObject = PickupSetup::CreateCoin({2.0f, 0.2f});
    // Sits beside the Coin to prove that two entries really arrive; without it, a single pickup
    // event could just mean that the second collider missed.
    auto& entries = coinObject.AddComponent<TriggerEntries>();
    // The Ref tests false once the coin is destroyed, where a plain pointer would dangle.
    platform::Ref<Coin> coin = coinObject.GetComponent<Coin>();
    int heard = 0;
    auto sub = coins->CoinWasPickedUpEvent.Subscribe([&] { ++heard; });
    MakeBody(0.0f, 5.0f, true);

    runner.RunFor(1.0);
    EXPECT_EQ(entries.count, 2);  // both colliders reached the trigger
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(coins->NumberOfPickedCoins(), 1);
    EXPECT_TRUE(coins->AllCoinsPicked());

    runner.RunFor(1.5);
    EXPECT_FALSE(coin);
    // The total still includes the destroyed coin, so picked and total stay comparable to the end
    // of the level.
    EXPECT_EQ(coins->NumberOfCoins(), 1);
}

TEST_F(PickupsWorld, HiddenPickupsStayHiddenWhenTheyRegisterLate) {
    // The gameplay manager's start step runs before the level's pickups exist.
    coins->SetHideCoins(true);
    crystals->SetHideCrystals(true);
    // One finished objective lies between the two pickups below: the one asking for 2 stays
    // locked, the one asking for 1 is open.
    speedUps->SetNumberOfFinishedObjectives(1);
    runner.Step();

    platform::GameObject& coin = PickupSetup::CreateCoin({2.0f, 0.0f});
    platform::GameObject& crystal = PickupSetup::CreateCrystal({3.0f, 0.0f});
    platform::GameObject& locked = PickupSetup::CreateSpeedUpPickup({4.0f, 0.0f}, TypeEnum::Bolt, 2);
    platform::GameObject& open = PickupSetup::CreateSpeedUpPickup({5.0f, 0.0f}, TypeEnum::Skate, 1);
    std::vector<TypeEnum> heard;
    auto sub = speedUps->SpeedUpWasPickedUpEvent.Subscribe([&](TypeEnum type) { heard.push_back(type); });
    // Gives the new pickups a frame to register and take on the state the managers already hold.
    runner.Step();
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_FALSE(crystal.ActiveSelf());
    EXPECT_FALSE(locked.ActiveSelf());
    EXPECT_TRUE(open.ActiveSelf());

    MakeBody(0.0f, 5.0f);
    // Ten units of travel take the body past all four positions, so only the open pickup can
    // report.
    runner.RunFor(2.0);
    EXPECT_EQ(coins->NumberOfPickedCoins(), 0);
    EXPECT_EQ(crystals->NumberOfPickedCrystals(), 0);
    // Hidden pickups still count towards the totals; with 0 of 1 picked, AllCoinsPicked must be
    // false.
    EXPECT_EQ(coins->NumberOfCoins(), 1);
    EXPECT_EQ(crystals->NumberOfCrystals(), 1);
    EXPECT_FALSE(coins->AllCoinsPicked());
    EXPECT_EQ(heard, (std::vector<TypeEnum>{TypeEnum::Skate}));
}

TEST_F(PickupsWorld, CrystalIsGoneWhenItsPickupAnimationEnds) {
    platform::Ref<Crystal> crystal = PickupSetup::CreateCrystal({1.0f, 0.0f}).GetComponent<Crystal>();
    MakeBody(0.0f, 5.0f);
    ASSERT_TRUE(runner.RunUntil([&] { return crystals->NumberOfPickedCrystals() == 1; }, 50));
    // The two runs bracket the end of the animation: still there 0.1 s before it, gone 0.1 s after
    // it.
    runner.RunFor(PickupSetup::kCrystalPickUpAnimationLength - 0.1);
    EXPECT_TRUE(crystal);
    runner.RunFor(0.2);
    EXPECT_FALSE(crystal);
    EXPECT_EQ(crystals->NumberOfCrystals(), 1);
}

TEST_F(PickupsWorld, TheLastCheckpointTouchedWins) {
    Checkpoint& a = *PickupSetup::CreateCheckpoint({2.0f, 0.0f}, QuillibarColor::Red).GetComponent<Checkpoint>();
    Checkpoint& b = *PickupSetup::CreateCheckpoint({5.0f, 0.0f}, QuillibarColor::Blue).GetComponent<Checkpoint>();
    platform::Rigidbody2D& body = MakeBody(0.0f, 5.0f);

    ASSERT_TRUE(runner.RunUntil([&] { return checkpoints->LastCheckpoint() == &a; }, 50));
    // B lies 3 units beyond A, about 0.6 s or 30 frames, well within the limit of 50.
    ASSERT_TRUE(runner.RunUntil([&] { return checkpoints->LastCheckpoint() == &b; }, 50));
    runner.RunFor(0.5);
    EXPECT_EQ(checkpoints->LastCheckpoint(), &b);

    // Back before A, as a respawn elsewhere would: touching A again makes it the latest.
    body.SetPosition({0.5f, 0.0f});
    // The runs above carried the body beyond B, so it starts again 1.5 units before A and meets A
    // first.
    body.SetVelocity({5.0f, 0.0f});
    ASSERT_TRUE(runner.RunUntil([&] { return checkpoints->LastCheckpoint() == &a; }, 50));
    EXPECT_EQ(checkpoints->LastCheckpoint()->RespawnColor(), QuillibarColor::Red);
}

TEST_F(PickupsWorld, EveryFinishEntryIsReportedOnThePhysicsClock) {
    LevelFinish& finish = *PickupSetup::CreateLevelFinish({3.0f, 0.0f}).GetComponent<LevelFinish>();
    std::vector<float> times;
    auto sub = finish.PlayerDidEnterFinishEvent.Subscribe([&] {
        // Checked inside the handler because it is true only while the event is being raised; the
        // time noted next is then that of the physics step and not of the frame.
        EXPECT_TRUE(platform::Time::InFixedStep());
        times.push_back(platform::Time::CurrentTime());
    });
    platform::Rigidbody2D& body = MakeBody(0.0f, 5.0f);
    runner.RunFor(1.5);
    ASSERT_EQ(times.size(), 1u);
    body.SetPosition({0.0f, 0.0f});
    // The velocity isn't set again: the body keeps its 5 units per second through the move and
    // crosses the finish a second time. The finish doesn't latch, so a listener that wants one
    // entry must see to that itself.
    runner.RunFor(1.5);
    EXPECT_EQ(times.size(), 2u);
}

TEST_F(PickupsWorld, CollectingInsidePhysicsReportsAllocatesNothing) {
    // Coins stand at x = 2 to 6 and the rest up to x = 10. At 10 units per second, the 3 warm-up
    // frames and the 1.05 s below bring the body to about 11.1, past the finish.
    for (int i = 0; i < 5; ++i) PickupSetup::CreateCoin({2.0f + i, 0.0f});
    PickupSetup::CreateCrystal({7.5f, 0.0f});
    PickupSetup::CreateSpeedUpPickup({8.0f, 0.0f}, TypeEnum::Bolt);
    PickupSetup::CreateCheckpoint({9.0f, 0.0f}, QuillibarColor::Red);
    PickupSetup::CreateLevelFinish({10.0f, 0.0f});
    MakeBody(0.0f, 10.0f);
    runner.Step(3);  // registration and the first contacts
    // Created after the setup, whose allocations are expected, so that it covers just the pickups
    // being passed.
    testsupport::AllocationCounter counter;
    // Every trigger is passed; the collected objects are not destroyed yet (the first to go is
    // the crystal, half a second after its pickup at 0.7 s).
    runner.RunFor(1.05);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_EQ(coins->NumberOfPickedCoins(), 5);
    EXPECT_EQ(crystals->NumberOfPickedCrystals(), 1);
    // Shows that the body got as far as x = 9, so a count of zero can't come from a run that met
    // nothing.
    EXPECT_NE(checkpoints->LastCheckpoint(), nullptr);
}

// Runs the same crossing at three frame lengths, each in a new application, and compares the
// reported times with the first. A time taken from the frame clock would shift with the frame
// length.
TEST(PickupsFrameRate, FinishTimeDoesNotDependOnTheFrameRate) {
    std::vector<float> finishTimes;
    for (double frameTime : {0.02, 1.0 / 60.0, 0.05}) {
        platform::Application app{platform::ApplicationConfig{.echoLog = false}};
        platform::HeadlessRunner runner{app, frameTime};
        GameLayers::ApplyCollisionMatrix(platform::PhysicsWorld::Install(app));
        LevelFinish& finish = *PickupSetup::CreateLevelFinish({3.0f, 0.0f}).GetComponent<LevelFinish>();
        // Stays negative if the finish is never entered, which the assertion after the run
        // catches.
        float at = -1.0f;
        auto sub = finish.PlayerDidEnterFinishEvent.Subscribe([&] { at = platform::Time::CurrentTime(); });
        platform::GameObject& object = platform::GameObject::Create("Runner");
        {
            platform::AwakeBatch batch;
            // No tag is set here, unlike in MakeBody: the layer is enough for the finish to report
            // the body.
            object.SetLayer(GameLayers::kPlayer);
            object.AddComponent<platform::Rigidbody2D>().SetGravityScale(0.0f);
            object.AddComponent<platform::BoxCollider2D>().SetSize({0.4f, 0.4f});
        }
        object.GetComponent<platform::Rigidbody2D>()->SetVelocity({5.0f, 0.0f});
        runner.RunFor(1.5);
        ASSERT_GT(at, 0.0f) << frameTime;
        finishTimes.push_back(at);
    }
    EXPECT_FLOAT_EQ(finishTimes[1], finishTimes[0]);
    EXPECT_FLOAT_EQ(finishTimes[2], finishTimes[0]);
}

}  // namespace
