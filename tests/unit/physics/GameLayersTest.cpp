/*
 * Checks the collision matrix that ApplyCollisionMatrix sets on a physics world, by asking
 * LayersCollide about every ordered pair of the listed layers and comparing with a hand-written
 * rule.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameLayers.h"
#include "platform/core/Application.h"
#include "platform/physics/PhysicsWorld.h"

using namespace platform;
namespace layers = game::GameLayers;

TEST(GameLayersTest, TheMatrixLetsOnlyTheListedPairsMeet) {
    Application app({.echoLog = false});
    PhysicsWorld& world = PhysicsWorld::Install(app);
    layers::ApplyCollisionMatrix(world);
    const int used[] = {layers::kDefault,
                        layers::kPlayer,
                        layers::kGround,
                        layers::kPickups,
                        layers::kGates,
                        layers::kAreas,
                        3};
    // Sorting the pair lets each rule be written once, whichever way round the loops ask; it
    // relies on kPlayer being numbered below the four layers it meets.
    auto expected = [](int a, int b) {
        if (a > b) std::swap(a, b);
        if (a == layers::kPlayer)
            return b == layers::kGround || b == layers::kPickups || b == layers::kGates ||
                   b == layers::kAreas;
        return a == layers::kGround && b == layers::kGround;
    };
    for (int a : used)
        for (int b : used) EXPECT_EQ(world.LayersCollide(a, b), expected(a, b)) << a << " with " << b;
}
