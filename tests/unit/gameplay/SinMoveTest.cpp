/*
 * Checks a mover that shifts a transform along a cosine of the runner's progress, with no physics
 * involved. The factor is first tested alone as a static function, then through whole frames in
 * which the runner is placed and the mover's local position read back. The runner is found through
 * MainGameParts or set directly; with neither, the mover keeps its authored position and logs the
 * lack.
 */
#include <gtest/gtest.h>

#include "game/flow/MainGameParts.h"
#include "game/gameplay/SinMove.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

namespace {

using game::SinMove;
using platform::Vector3;

TEST(SinMoveTest, CosineFactorFollowsProgress) {
    struct Case {
        float speed, timingOffset;
        double progress;
        float expected;
    };
    // Each row fits cos(π · (2 · speed · progress + timingOffset)). For speed 2 and progress 0.25
    // that is cos(π) = -1; for timing offset 0.5 at progress 0 it is cos(π / 2) = 0.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0, 1.0f},
        {1.0f, 0.0f, 0.25, 0.0f},
        {1.0f, 0.0f, 0.5, -1.0f},
        {1.0f, 0.0f, 1.0, 1.0f},
        {1.0f, 1.0f, 0.0, -1.0f},
        {1.0f, 0.5f, 0.0, 0.0f},
        {2.0f, 0.0f, 0.25, -1.0f},
        {0.5f, 0.0f, 1.0, -1.0f},
        {1.0f, 0.0f, -0.5, -1.0f},
        // Far into a level the phase still lands on the half swing.
        {1.0f, 0.0f, 1000.5, -1.0f},
        {1.0f, 1.0f, 4321.0, -1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SinMove::CosineFactor(c.speed, c.timingOffset, c.progress), c.expected, 1e-5f)
            << "speed " << c.speed << " timing " << c.timingOffset << " progress " << c.progress;
}

struct SinMoveFixture : ::testing::Test {
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    platform::HeadlessRunner runner{app, 0.02};
    platform::GameObject& player = platform::GameObject::Create("Runner");

    SinMove& MakeMover(float timingOffset) {
        auto& object = platform::GameObject::Create("Mover");
        // Swings are measured around this local position, so with the offset below y runs from -1
        // to 3 and z from -0.5 to 1.5.
        object.GetTransform().SetLocalPosition({3.0f, 1.0f, 0.5f});
        auto& mover = object.AddComponent<SinMove>();
        mover.SetOffset({0.0f, 2.0f, 1.0f});
        mover.SetTimingOffset(timingOffset);
        return mover;
    }
    // Places the runner and runs one frame so the mover follows.
    Vector3 MoverAt(SinMove& mover, float runnerX) {
        player.GetTransform().SetPosition({runnerX, 0.0f, 0.0f});
        runner.Step();
        return mover.GetTransform().LocalPosition();
    }
};

TEST_F(SinMoveFixture, OneFullSwingPerUnitOfRunnerProgress) {
    // The runner is found through the main game scene's parts.
    platform::GameObject::Create("MainGameParts")
        .AddComponent<game::MainGameParts>()
        .SetPlayer(player, nullptr, nullptr);
    SinMove& mover = MakeMover(0.0f);
    struct Sample {
        float runnerX, y, z;
    };
    // Progress counts from x = 3. At 3.5 the cosine is -1, so y = 1 - 2 = -1 and z = 0.5 - 1 =
    // -0.5. The last sample repeats 5.5 to show that the position is worked out afresh, not added
    // to the previous one.
    const Sample samples[] = {{3.0f, 3.0f, 1.5f}, {3.25f, 1.0f, 0.5f},  {3.5f, -1.0f, -0.5f},
                              {4.0f, 3.0f, 1.5f}, {5.5f, -1.0f, -0.5f}, {5.5f, -1.0f, -0.5f}};
    for (const Sample& s : samples) {
        const Vector3 p = MoverAt(mover, s.runnerX);
        // The x offset is 0, so the mover must not follow the runner along x.
        EXPECT_NEAR(p.x, 3.0f, 1e-5f);
        EXPECT_NEAR(p.y, s.y, 1e-4f) << "runner at " << s.runnerX;
        EXPECT_NEAR(p.z, s.z, 1e-4f) << "runner at " << s.runnerX;
    }
}

TEST_F(SinMoveFixture, TimingOffsetOneStartsAtTheOppositeEnd) {
    SinMove& mover = MakeMover(1.0f);
    mover.SetPlayerTransform(&player.GetTransform());
    // The offset of 1 turns the cosine to -1 at the start, so y = 1 - 2 = -1; half a unit later it
    // has reached the other end, 1 + 2 = 3.
    EXPECT_NEAR(MoverAt(mover, 3.0f).y, -1.0f, 1e-4f);
    EXPECT_NEAR(MoverAt(mover, 3.5f).y, 3.0f, 1e-4f);
}

TEST_F(SinMoveFixture, WithoutRunnerStaysWhereAuthored) {
    SinMove& mover = MakeMover(0.0f);
    runner.Step(3);
    const Vector3 p = mover.GetTransform().LocalPosition();
    // Had the mover taken progress as 0 without a runner, the cosine would be 1 and y would read
    // 3.
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_TRUE(app.GetLog().Contains("[SinMove] No runner in the scene"));
}

}  // namespace
