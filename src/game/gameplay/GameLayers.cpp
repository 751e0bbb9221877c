/*
 * Switches every layer pair off before enabling the listed ones, so a pair missing from the list
 * never collides.
 */
#include "game/gameplay/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"

namespace game::GameLayers {

void ApplyCollisionMatrix(platform::PhysicsWorld& world) {
    // Starting b at a covers each pair once, a layer with itself included.
    for (int a = 0; a < platform::PhysicsWorld::kLayerCount; ++a)
        for (int b = a; b < platform::PhysicsWorld::kLayerCount; ++b) world.SetLayerCollision(a, b, false);
    constexpr int kPairs[][2] = {
        {kPlayer, kGround}, {kPlayer, kPickups}, {kPlayer, kGates}, {kPlayer, kAreas}, {kGround, kGround},
    };
    for (const auto& pair : kPairs) world.SetLayerCollision(pair[0], pair[1], true);
}

}  // namespace game::GameLayers
