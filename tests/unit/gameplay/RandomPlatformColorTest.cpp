/*
 * Checks that a platform picks red or blue from the application's seed, with tag and material
 * always agreeing in the sampled runs. Each pick builds its own application, so no random state
 * carries over from one seed to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/gameplay/RandomPlatformColor.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Holds copies of the strings, because the platform and its application are gone once the helper
// returns.
struct Picked {
    std::string tag;
    std::string materialName;
};

// One fresh application with the given seed; returns what the platform got.
Picked PickWithSeed(uint32_t seed) {
    platform::Application app{platform::ApplicationConfig{.seed = seed, .echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    auto& platformGO = platform::GameObject::Create("Platform");
    auto& renderer = platformGO.AddComponent<platform::MeshRenderer>();
    auto& color = platformGO.AddComponent<game::RandomPlatformColor>();
    color.SetPlatformMeshRenderer(&renderer);
    color.SetRedMaterial(std::make_shared<platform::Material>("Standard", "RedMat"));
    color.SetBlueMaterial(std::make_shared<platform::Material>("Standard", "BlueMat"));
    color.SetRedGroundTag("Red");
    color.SetBlueGroundTag("Blue");
    // The pick has to come after the setters above, since it needs the renderer, materials and
    // tags; this step gives it the chance to run.
    runner.Step();
    const auto& material = renderer.GetSharedMaterial();
    // A renderer left without a material yields an empty name, which then fails the name check
    // instead of dereferencing null.
    return {platformGO.Tag(), material ? material->Name() : std::string()};
}

TEST(RandomPlatformColorTest, BothColoursOverSeedsAndTheSameForTheSameSeed) {
    int red = 0, blue = 0;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        const Picked first = PickWithSeed(seed);
        const Picked again = PickWithSeed(seed);
        EXPECT_EQ(first.tag, again.tag) << "seed " << seed;
        if (first.tag == "Red") {
            ++red;
            EXPECT_EQ(first.materialName, "RedMat");
        } else {
            ++blue;
            EXPECT_EQ(first.tag, "Blue");
            EXPECT_EQ(first.materialName, "BlueMat");
        }
    }
    // The seeds are fixed, so the split is the same in each run; at least 6 of the 40 must fall on
    // either side.
    EXPECT_GT(red, 5);
    EXPECT_GT(blue, 5);
}

}  // namespace
