/*
 * Checks how touches on checkpoints and on the level finish are filtered by layer and passed on.
 * Each test builds its objects, steps once, and then calls OnTriggerEnter2D itself with one of two
 * colliders, one on the player layer and one on the default layer. The manager keeps the
 * checkpoint touched last, while the events of the checkpoint and the finish show which touches
 * got through.
 */
#include <gtest/gtest.h>

#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/CheckpointManager.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/LevelFinish.h"
#include "game/gameplay/PickupSetup.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace game;

struct CheckpointManagerFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    CheckpointManager* manager = nullptr;
    platform::Collider2D* runnerCollider = nullptr;
    platform::Collider2D* decoration = nullptr;

    void SetUp() override {
        platform::PhysicsWorld::Install(app);
        manager = &platform::GameObject::Create("Managers").AddComponent<CheckpointManager>();
        runnerCollider = &MakeCollider("Runner", GameLayers::kPlayer);
        decoration = &MakeCollider("Decoration", GameLayers::kDefault);
    }
    platform::Collider2D& MakeCollider(const char* name, int layer) {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.SetLayer(layer);
        // The colliders stay at x = 0, apart from the checkpoints at 5 and 10 and the finish at
        // 20, because the tests deliver the touches by direct calls and not by movement.
        object.GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        return object.AddComponent<platform::CircleCollider2D>();
    }
    Checkpoint& MakeCheckpoint(float x, QuillibarColor color) {
        return *PickupSetup::CreateCheckpoint({x, 50.0f}, color).GetComponent<Checkpoint>();
    }
};

TEST_F(CheckpointManagerFixture, TheLatestTouchWinsWhateverItsPlace) {
    Checkpoint& a = MakeCheckpoint(5, QuillibarColor::Red);
    Checkpoint& b = MakeCheckpoint(10, QuillibarColor::Blue);
    runner.Step();
    EXPECT_EQ(manager->LastCheckpoint(), nullptr);

    a.OnTriggerEnter2D(*runnerCollider);
    EXPECT_EQ(manager->LastCheckpoint(), &a);
    b.OnTriggerEnter2D(*runnerCollider);
    EXPECT_EQ(manager->LastCheckpoint(), &b);
    b.OnTriggerEnter2D(*runnerCollider);  // a respawn inside B touches it again
    EXPECT_EQ(manager->LastCheckpoint(), &b);
    // Going back to A makes it the last one again: the order of touches decides, not how far along
    // the level a checkpoint stands.
    a.OnTriggerEnter2D(*runnerCollider);
    EXPECT_EQ(manager->LastCheckpoint(), &a);

    EXPECT_EQ(a.RespawnColor(), QuillibarColor::Red);
    EXPECT_FLOAT_EQ(a.RespawnPosition().x, 5.0f);
}

TEST_F(CheckpointManagerFixture, OnlyLayersOfThePlayerMaskCount) {
    Checkpoint& a = MakeCheckpoint(5, QuillibarColor::Blue);
    runner.Step();
    int hits = 0;
    auto sub = a.CheckpointWasHitByPlayerEvent.Subscribe([&](Checkpoint& hit) {
        EXPECT_EQ(&hit, &a);
        ++hits;
    });
    a.OnTriggerEnter2D(*decoration);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(manager->LastCheckpoint(), nullptr);

    // The new mask replaces the old one instead of adding to it. The decoration now counts and the
    // runner's collider no longer does, so the two touches below give one hit.
    a.SetPlayerLayerMask(1 << GameLayers::kDefault);
    a.OnTriggerEnter2D(*decoration);
    a.OnTriggerEnter2D(*runnerCollider);
    EXPECT_EQ(hits, 1);
}

TEST_F(CheckpointManagerFixture, FinishReportsEveryEntryOfThePlayerLayers) {
    LevelFinish& finish = *PickupSetup::CreateLevelFinish({20.0f, 50.0f}).GetComponent<LevelFinish>();
    runner.Step();
    int entries = 0;
    auto sub = finish.PlayerDidEnterFinishEvent.Subscribe([&] { ++entries; });
    finish.OnTriggerEnter2D(*runnerCollider);
    finish.OnTriggerEnter2D(*decoration);
    finish.OnTriggerEnter2D(*runnerCollider);
    // Unlike a coin, the finish has no once-only rule: the runner's two entries both count, and
    // the decoration's is left out.
    EXPECT_EQ(entries, 2);
}

}  // namespace
