#pragma once

namespace platform {
class PhysicsWorld;
}

namespace game {

/// The physics layers of the game's objects, as the level files and the components' layer
/// masks number them.
namespace GameLayers {
/// Decoration: collides with nothing.
constexpr int kDefault = 0;
/// The runner.
constexpr int kPlayer = 8;
/// Static and moving ground, deadly elements, falling platforms.
constexpr int kGround = 9;
/// Coins, crystals, speed-up pickups, checkpoints, the finish (triggers).
constexpr int kPickups = 10;
/// Auto-switch gates (triggers).
constexpr int kGates = 11;
/// Area affectors (triggers).
constexpr int kAreas = 12;

/// Sets the world's whole collision matrix: the runner meets ground, pickups, gates and areas;
/// ground meets the runner and other ground; nothing else meets anything (layers the game does
/// not use included). Called once by the main game scene.
void ApplyCollisionMatrix(platform::PhysicsWorld& world);
}  // namespace GameLayers

}  // namespace game
