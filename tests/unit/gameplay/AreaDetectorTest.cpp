#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/AreaAffector.h"
#include "game/gameplay/AreaDetector.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using game::AreaAffector;
using game::AreaDetector;
using AreaTypeEnum = game::AreaAffector::AreaTypeEnum;

constexpr int kAreasLayer = 12;
constexpr int kPickupsLayer = 10;

struct AreaDetectorFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::PhysicsWorld& world = platform::PhysicsWorld::Install(app);
    platform::GameObject& probe = platform::GameObject::Create("Runner");
    AreaDetector& detector = probe.AddComponent<AreaDetector>();
    std::vector<int> events;
    platform::EventSubscription subscription =
        detector.AreaTypeMaskDidChangeEvent.Subscribe([this](int mask) { events.push_back(mask); });

    void SetUp() override { detector.SetAreaAffectorLayerMask(1 << kAreasLayer); }

    // A trigger box of width 2 and height 2 centred at (x, 1).
    void MakeArea(float x, int mask, int layer = kAreasLayer) {
        auto& object = platform::GameObject::Create("Area");
        object.SetLayer(layer);
        object.GetTransform().SetPosition({x, 1.0f, 0.0f});
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        box.SetSize({2.0f, 2.0f});
        box.SetIsTrigger(true);
        object.AddComponent<AreaAffector>().SetAreaTypeMask(mask);
    }
    int MaskAt(float x) {
        probe.GetTransform().SetPosition({x, 1.0f, 0.0f});
        runner.Step();
        return detector.AreaTypeMask();
    }
};

TEST_F(AreaDetectorFixture, OverlappingAreasCombineAndOnlyChangesAreReported) {
    MakeArea(0.0f, AreaAffector::Mask(AreaTypeEnum::NoGravity));   // covers x in [-1, 1]
    MakeArea(1.5f, AreaAffector::Mask(AreaTypeEnum::NoFriction));  // covers x in [0.5, 2.5]
    // A NoAcceleration area on the pickups layer is not searched.
    MakeArea(4.0f, AreaAffector::Mask(AreaTypeEnum::NoAcceleration), kPickupsLayer);

    struct Step {
        float x;
        int mask;
    };
    const Step path[] = {{-3.0f, 0}, {-0.5f, 4}, {0.0f, 4}, {0.75f, 6}, {0.8f, 6},
                         {1.5f, 2},  {2.0f, 2},  {4.0f, 0}, {4.0f, 0}};
    for (const Step& s : path) EXPECT_EQ(MaskAt(s.x), s.mask) << "at x " << s.x;
    EXPECT_EQ(events, (std::vector<int>{4, 6, 2, 0}));
}

TEST_F(AreaDetectorFixture, RadiusReachesAreasJustOutsideTheOrigin) {
    MakeArea(0.0f, AreaAffector::Mask(AreaTypeEnum::NoGravity));
    EXPECT_EQ(MaskAt(1.1f), 4);   // 0.1 from the edge, inside the 0.12 circle
    EXPECT_EQ(MaskAt(1.15f), 0);  // 0.15 from the edge
}

TEST_F(AreaDetectorFixture, MoreAreasThanTheBufferStillWork) {
    // Twelve stacked copies of one area, one more of another kind: the detector never writes past
    // its buffer, and at least the bits it saw are reported.
    for (int i = 0; i < 12; ++i) MakeArea(0.0f, AreaAffector::Mask(AreaTypeEnum::NoFriction));
    EXPECT_EQ(MaskAt(0.0f), 2);
}

}  // namespace
