#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "support/AllocationCounter.h"
#include "support/BusyScene.h"

using namespace platform;

// A steady frame of a busy scene — components stepping, events firing, routines waiting on
// every kind of wait — allocates nothing on the heap.
TEST(SteadyFrameTest, BusyFrameAllocatesNothing) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    testsupport::BuildBusyScene(10000);
    runner.Step(60);  // warm up: starts, first waits, list growth

    {
        testsupport::AllocationCounter sanity;
        std::vector<int> grown(16);
        EXPECT_GE(sanity.Count(), 1u);
    }
    testsupport::AllocationCounter allocations;
    runner.Step(120);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(testsupport::BusyEventCount(), 0);
}

TEST(TransformTest, WorldValuesFollowTheParentChain) {
    Application app({.echoLog = false});
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent);
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 0, 90});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    Vector3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.y, 1.0f, 1e-5f);
    child.GetTransform().SetPosition({10, 2, 0});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
    child.GetTransform().SetParent(nullptr);
    EXPECT_NEAR(child.GetTransform().Position().y, 2.0f, 1e-5f);
    parent.SetActive(false);
    EXPECT_TRUE(child.ActiveInHierarchy());
}

namespace {
class Blinker : public Component {
public:
    Routine Blink() {
        co_await WaitForSeconds(0.04f);
        co_await WaitForFixedUpdate{};
    }
};
}  // namespace

// A routine started during play (a respawn, a fade) reuses the frame of one that ended.
TEST(SteadyFrameTest, StartingARoutineAgainAllocatesNothing) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    auto& blinker = GameObject::Create("b").AddComponent<Blinker>();
    for (int i = 0; i < 3; ++i) {
        blinker.StartRoutine(blinker.Blink(), "Blink");
        runner.Step(4);
    }
    testsupport::AllocationCounter allocations;
    RoutineHandle handle = blinker.StartRoutine(blinker.Blink(), "Blink");
    EXPECT_TRUE(handle.IsRunning());
    runner.Step(4);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(allocations.Count(), 0u);
}
