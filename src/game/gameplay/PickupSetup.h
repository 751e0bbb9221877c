#pragma once

#include "game/gameplay/QuillibarColor.h"
#include "game/gameplay/SpeedUpPickup.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace game {

/// Builds the level's trigger objects as a level scene holds them: the object on the Pickups
/// layer, a static trigger collider, the component and, for the collectibles, their animators.
/// Used by the level reader and by tests. Objects go into the scene being built, else the active
/// one; positions are world units.
namespace PickupSetup {

/// Radius of the coin and crystal triggers, world units.
inline constexpr float kCollectibleRadius = 0.3f;
/// Radius of the speed-up pickup trigger, world units.
inline constexpr float kSpeedUpPickupRadius = 0.4f;
/// Seconds of the crystal's pickup animation; its end destroys the crystal.
inline constexpr float kCrystalPickUpAnimationLength = 0.5f;

platform::GameObject& CreateCoin(platform::Vector2 position, platform::GameObject* parent = nullptr);
platform::GameObject& CreateCrystal(platform::Vector2 position, platform::GameObject* parent = nullptr);
platform::GameObject& CreateSpeedUpPickup(platform::Vector2 position, SpeedUpPickup::SpeedUpPickupTypeEnum type,
                                          int numberOfObjectivesToUnlockThis = 0,
                                          platform::GameObject* parent = nullptr);
/// A checkpoint's trigger is a box of `size` centred on `position` (its respawn point).
platform::GameObject& CreateCheckpoint(platform::Vector2 position, QuillibarColor color,
                                       platform::Vector2 size = {0.5f, 6.0f}, platform::GameObject* parent = nullptr);
platform::GameObject& CreateLevelFinish(platform::Vector2 position, platform::Vector2 size = {0.5f, 8.0f},
                                        platform::GameObject* parent = nullptr);

/// The crystal's animator: "Idle" (looping) until the trigger "PickedUp", then "PickedUp", whose
/// clip ends with the event "PickUpAnimationDidFinish".
platform::AnimatorController CrystalAnimatorController();
/// The collect animation of coins and speed-up pickups: one state "Death" of 1.5 s.
platform::AnimatorController DeathAnimatorController();

}  // namespace PickupSetup

}  // namespace game
