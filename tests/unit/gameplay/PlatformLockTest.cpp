/*
 * Checks how a lock holds a platform under a different tag and material until it is opened, and
 * how a manager opens several locks at once. The fixture wires each platform and padlock inside
 * one awake batch, so the lock is already in force when the helper returns and before a frame has
 * run. Registration with the manager takes a frame, so tests that involve it step the runner
 * first. The checks read the platform's tag, its shared material and the active state of both
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/PlatformLock.h"
#include "game/gameplay/PlatformLockManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using game::PlatformLock;
using game::PlatformLockManager;
using platform::GameObject;
using platform::Material;

struct PlatformLockFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    std::shared_ptr<Material> ownMaterial = std::make_shared<Material>("Standard", "Blue");
    std::shared_ptr<Material> lockedMaterial = std::make_shared<Material>("Standard", "Locked");

    struct Built {
        GameObject& platform;
        platform::MeshRenderer& renderer;
        PlatformLock& lock;
    };
    // A blue platform and its padlock, woken together as a level scene builds them.
    Built MakeLockedPlatform(bool hideOnUnlock = false) {
        // Holds back waking until the batch leaves scope, so the lock wakes with its platform,
        // renderer, locked material and tag already set.
        platform::AwakeBatch batch;
        GameObject& platformGO = GameObject::Create("Platform");
        platformGO.SetTag("Blue");
        auto& renderer = platformGO.AddComponent<platform::MeshRenderer>();
        renderer.SetSharedMaterial(ownMaterial);
        auto& lock = GameObject::Create("Padlock").AddComponent<PlatformLock>();
        lock.SetPlatform(&platformGO);
        lock.SetPlatformMeshRenderer(&renderer);
        lock.SetLockedMaterial(lockedMaterial);
        lock.SetLockedTag("Locked");
        lock.SetHideOnUnlock(hideOnUnlock);
        return {platformGO, renderer, lock};
    }
    PlatformLockManager& MakeManager() {
        return GameObject::Create("PlatformLockManager").AddComponent<PlatformLockManager>();
    }
};

TEST_F(PlatformLockFixture, LockedFromCreationAndUnlockRestoresOnce) {
    Built b = MakeLockedPlatform();
    EXPECT_EQ(b.platform.Tag(), "Locked");
    EXPECT_EQ(b.renderer.GetSharedMaterial(), lockedMaterial);
    EXPECT_FALSE(b.lock.IsUnlocked());

    b.lock.Unlock();
    EXPECT_TRUE(b.lock.IsUnlocked());
    EXPECT_EQ(b.platform.Tag(), "Blue");
    EXPECT_EQ(b.renderer.GetSharedMaterial(), ownMaterial);
    EXPECT_TRUE(b.platform.ActiveSelf());
    EXPECT_FALSE(b.lock.GetGameObject().ActiveSelf());

    // A second call must not restore again over whatever changed since.
    auto other = std::make_shared<Material>("Standard", "Red");
    // Stands in for a later change by other code: if Unlock restored again, the tag would go back
    // from "Red" to "Blue".
    b.platform.SetTag("Red");
    b.renderer.SetSharedMaterial(other);
    b.lock.Unlock();
    EXPECT_EQ(b.platform.Tag(), "Red");
    EXPECT_EQ(b.renderer.GetSharedMaterial(), other);
}

TEST_F(PlatformLockFixture, HideOnUnlockDeactivatesOnlyThePlatform) {
    Built b = MakeLockedPlatform(true);
    b.lock.Unlock();
    // With the hide flag the roles swap: the platform goes inactive and the padlock object stays
    // active, while without it the padlock is the one switched off.
    EXPECT_FALSE(b.platform.ActiveSelf());
    EXPECT_TRUE(b.lock.GetGameObject().ActiveSelf());
}

TEST_F(PlatformLockFixture, ManagerOpensRegisteredLocksOnceAndLateLocksAtRegistration) {
    PlatformLockManager& manager = MakeManager();
    Built early = MakeLockedPlatform();
    Built gone = MakeLockedPlatform();
    runner.Step();  // both locks register before their first frame
    EXPECT_EQ(manager.NumberOfRegisteredLocks(), 2);
    EXPECT_FALSE(early.lock.IsUnlocked());

    // Destroyed after it has registered, so the manager must get through its list of locks with
    // one of them gone.
    platform::Destroy(gone.lock.GetGameObject());
    runner.Step();
    manager.UnlockAllPlatforms();
    EXPECT_TRUE(manager.Unlocked());
    EXPECT_TRUE(early.lock.IsUnlocked());
    EXPECT_EQ(early.platform.Tag(), "Blue");

    // Built after the manager has opened everything. It still starts locked, since it has not met
    // the manager yet, and the next step opens it without another UnlockAllPlatforms call.
    Built late = MakeLockedPlatform();
    EXPECT_FALSE(late.lock.IsUnlocked());
    runner.Step();
    EXPECT_TRUE(late.lock.IsUnlocked());
    EXPECT_EQ(late.platform.Tag(), "Blue");

    manager.UnlockAllPlatforms();  // once only: nothing more happens
    manager.RegisterUnlockablePlatform(late.lock);
    // Three locks were built in this test, and the count ends at 3 although one was destroyed and
    // the late one was handed in again by hand.
    EXPECT_EQ(manager.NumberOfRegisteredLocks(), 3);
}

TEST_F(PlatformLockFixture, WithoutManagerTheLockStaysLockedAndSaysSo) {
    Built b = MakeLockedPlatform();
    runner.Step();
    EXPECT_FALSE(b.lock.IsUnlocked());
    EXPECT_EQ(b.platform.Tag(), "Locked");
    // The missing manager shows up only in the log; the platform keeps its locked tag instead of
    // opening by default.
    EXPECT_TRUE(app.GetLog().Contains("[PlatformLock] No PlatformLockManager in the scene"));
}

}  // namespace
