/*
 * Assembles coins, crystals, speed-up pickups, checkpoints and finishes from the same steps. Each
 * public Create function opens an `AwakeBatch`, makes a positioned object on the pickup layer,
 * gives it a circle or box trigger and then adds its gameplay component. Collectibles also get an
 * animator, whose controller comes from a cache held per application. The batch has to be opened
 * before the object is made, so that components wake only when they have been configured.
 */
#include "game/gameplay/PickupSetup.h"

#include <memory>

#include "game/gameplay/Checkpoint.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Crystal.h"
#include "game/gameplay/GameLayers.h"
#include "game/gameplay/LevelFinish.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace game::PickupSetup {

namespace {

// The parent is set at creation and the position afterwards in world space, so a parent's own
// offset does not shift the object. World z is 0.
platform::GameObject& CreateTriggerObject(const char* name, platform::Vector2 position, platform::GameObject* parent) {
    platform::GameObject& object = platform::GameObject::Create(name, parent);
    object.SetLayer(GameLayers::kPickups);
    object.GetTransform().SetPosition({position.x, position.y, 0.0f});
    return object;
}

void AddCircleTrigger(platform::GameObject& object, float radius) {
    auto& collider = object.AddComponent<platform::CircleCollider2D>();
    collider.SetRadius(radius);
    // As a trigger the collider reports overlaps without physically blocking the runner.
    collider.SetIsTrigger(true);
}

void AddBoxTrigger(platform::GameObject& object, platform::Vector2 size) {
    auto& collider = object.AddComponent<platform::BoxCollider2D>();
    collider.SetSize(size);
    collider.SetIsTrigger(true);
}

/// The controllers, built once per application and shared by every animator that runs them.
struct SharedControllers {
    std::shared_ptr<const platform::AnimatorController> death;
    std::shared_ptr<const platform::AnimatorController> crystal;
};

// Builds both controllers on the first call and returns the same pair afterwards. Testing `death`
// alone is enough because the two are filled together; a controller added here must be filled in
// the same block.
SharedControllers& Controllers() {
    auto& shared = platform::Application::Current().Statics<SharedControllers>();
    if (!shared.death) {
        shared.death = std::make_shared<const platform::AnimatorController>(DeathAnimatorController());
        shared.crystal = std::make_shared<const platform::AnimatorController>(CrystalAnimatorController());
    }
    return shared;
}

platform::Animator& AddDeathAnimation(platform::GameObject& object) {
    auto& animator = object.AddComponent<platform::Animator>();
    animator.SetController(Controllers().death);
    // Left enabled, the animator would start its only state as soon as the pickup appeared.
    animator.SetEnabled(false);  // enabled and played on pickup
    return animator;
}

}  // namespace

// The event sits at the full length of the "PickedUp" clip, 0.5 s in, so it is raised when the
// animation has played through. "Idle" loops, so only the trigger leads out of it.
platform::AnimatorController CrystalAnimatorController() {
    platform::AnimatorController controller;
    controller.AddTrigger(Crystal::kPickedUpTrigger)
        .AddState("Idle", 1.0f, true)
        .AddState("PickedUp", kCrystalPickUpAnimationLength)
        .AddEvent("PickedUp", kCrystalPickUpAnimationLength, Crystal::kPickUpAnimationDidFinishEvent)
        .AddTransition({"", "PickedUp", {platform::AnimatorController::If(Crystal::kPickedUpTrigger)}});
    return controller;
}

platform::AnimatorController DeathAnimatorController() {
    platform::AnimatorController controller;
    // The clip takes its length from the coin's destroy delay, so changing that delay also changes
    // the animation that speed-up pickups share.
    controller.AddState(Coin::kDeathAnimationState, Coin::kDestroyDelay);
    return controller;
}

platform::GameObject& CreateCoin(platform::Vector2 position, platform::GameObject* parent) {
    platform::AwakeBatch batch;
    platform::GameObject& object = CreateTriggerObject("Coin", position, parent);
    AddCircleTrigger(object, kCollectibleRadius);
    auto& coin = object.AddComponent<Coin>();
    // The coin is handed its animator while the batch is still open, hence before it wakes.
    coin.SetDeathAnimation(&AddDeathAnimation(object));
    return object;
}

platform::GameObject& CreateCrystal(platform::Vector2 position, platform::GameObject* parent) {
    platform::AwakeBatch batch;
    platform::GameObject& object = CreateTriggerObject("Crystal", position, parent);
    AddCircleTrigger(object, kCollectibleRadius);
    // This animator stays enabled, unlike the death one, because "Idle" plays until the pickup.
    object.AddComponent<platform::Animator>().SetController(Controllers().crystal);
    object.AddComponent<Crystal>();
    return object;
}

platform::GameObject& CreateSpeedUpPickup(platform::Vector2 position, SpeedUpPickup::SpeedUpPickupTypeEnum type,
                                          int numberOfObjectivesToUnlockThis, platform::GameObject* parent) {
    platform::AwakeBatch batch;
    platform::GameObject& object = CreateTriggerObject("SpeedUpPickup", position, parent);
    AddCircleTrigger(object, kSpeedUpPickupRadius);
    auto& pickup = object.AddComponent<SpeedUpPickup>();
    pickup.SetSpeedUpPickupType(type);
    // The default count is 0; it is set, like the type, before the pickup wakes.
    pickup.SetNumberOfObjectivesToUnlockThis(numberOfObjectivesToUnlockThis);
    pickup.SetDeathAnimation(&AddDeathAnimation(object));
    return object;
}

platform::GameObject& CreateCheckpoint(platform::Vector2 position, QuillibarColor color, platform::Vector2 size,
                                       platform::GameObject* parent) {
    platform::AwakeBatch batch;
    platform::GameObject& object = CreateTriggerObject("Checkpoint", position, parent);
    // With the default size, a checkpoint at (10, 3) covers x from 9.75 to 10.25 and y from 0 to
    // 6.
    AddBoxTrigger(object, size);
    object.AddComponent<Checkpoint>().SetRespawnColor(color);
    return object;
}

platform::GameObject& CreateLevelFinish(platform::Vector2 position, platform::Vector2 size,
                                        platform::GameObject* parent) {
    platform::AwakeBatch batch;
    platform::GameObject& object = CreateTriggerObject("LevelFinish", position, parent);
    // With the default size, a finish at y 4 covers y from 0 to 8.
    AddBoxTrigger(object, size);
    object.AddComponent<LevelFinish>();
    return object;
}

}  // namespace game::PickupSetup
