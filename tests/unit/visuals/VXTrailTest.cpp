#include <gtest/gtest.h>

#include <memory>

#include "game/visuals/VXTrail.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/render/Mesh.h"
#include "support/AllocationCounter.h"

using namespace platform;
using namespace game;

namespace {

// A trail on an object the test moves along x by `speed` units per second, one frame at a time.
class VXTrailTest : public ::testing::Test {
protected:
    void Make(VXTrail::Settings settings = {}) {
        settings.gradient = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 1});
        {
            AwakeBatch batch;  // the settings are read when the trail wakes
            object = &GameObject::Create("Followed");
            trail = &object->AddComponent<VXTrail>();
            trail->SetSettings(std::move(settings));
        }
        runner.Step();
    }
    void Move(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 p = object->GetTransform().Position();
            p.x += speed * 0.02f;
            object->GetTransform().SetPosition(p);
            runner.Step();
        }
    }
    int Quads() const {
        int n = 0;
        const auto& t = trail->TrailMesh()->Triangles();
        for (std::size_t q = 0; q + 5 < t.size(); q += 6) n += t[q] != 0 || t[q + 1] != 0 || t[q + 2] != 0;
        return n;
    }

    Application app{ApplicationConfig{.echoLog = false}};
    HeadlessRunner runner{app};
    GameObject* object = nullptr;
    VXTrail* trail = nullptr;
};

TEST_F(VXTrailTest, ASteadyRunFillsAboutFourteenSegmentsAndAStopLetsThemExpire) {
    Make();
    Move(6.0f, 100);
    // The 0.05 s interval restarts when it runs out, so at 0.02 s a frame a segment comes every
    // third frame (0.06 s); living 0.7 s, about 12 of the 30 are in use.
    EXPECT_NEAR(trail->ActiveSegmentCount(), 12, 1);
    EXPECT_GT(trail->FilteredSpeed(), 5.0f);
    const int head = trail->LastSegmentNum();
    const float intensity = trail->Segments()[head].Intensity;
    EXPECT_GT(intensity, 0.4f);

    Move(0.0f, 50);  // a second standing still: nothing new, the old ones go
    EXPECT_EQ(trail->LastSegmentNum(), head);
    EXPECT_EQ(trail->Segments()[head].Intensity, intensity) << "a still object keeps its intensity";
    EXPECT_EQ(Quads(), 0);
}

TEST_F(VXTrailTest, SlowMovementLaysTransparentSegments) {
    Make();
    Move(0.05f, 60);
    const auto& colors = trail->TrailMesh()->Colors();
    for (const Color& c : colors) EXPECT_EQ(c.a, 0.0f);
}

TEST_F(VXTrailTest, AResetUploadsAnEmptyRibbonAndWaitsThreeFramesBeforeDrawingAgain) {
    Make();
    Move(6.0f, 40);
    ASSERT_GT(Quads(), 5);
    object->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    trail->ResetTrail();
    runner.Step();
    EXPECT_EQ(Quads(), 0) << "the ribbon of before the jump is gone at once";
    Move(6.0f, 2);
    EXPECT_EQ(trail->LastSegmentNum(), 0) << "nothing moves for three frames";
    EXPECT_EQ(Quads(), 0);
    Move(6.0f, 10);
    // Lays from where the object was after the pause, never from before the jump.
    for (const VXTrail::Segment& s : trail->Segments())
        if (s.Active && s.LifeTime > 0.0f) {
            EXPECT_GT(s.Pos.x, 99.0f);
        }
}

TEST_F(VXTrailTest, ARingTooShortForTheLifeIsLengthenedAndTheNewHeadDropsItsOldQuad) {
    VXTrail::Settings settings;
    settings.maxSegments = 8;  // 0.7 s ÷ 0.05 s needs 16
    Make(settings);
    EXPECT_GE(trail->GetSettings().maxSegments, 16);
    Move(6.0f, 200);
    // Every quad joins neighbours: none reaches from the head back to the oldest slot.
    const int m = trail->GetSettings().maxSegments;
    const auto& t = trail->TrailMesh()->Triangles();
    const int head = trail->LastSegmentNum();
    for (int k = 0; k < m; ++k) {
        const int* q = &t[static_cast<std::size_t>(6 * k)];
        if (q[0] == 0 && q[1] == 0 && q[2] == 0) continue;
        EXPECT_NE(k, head) << "the head's slot still holds its old quad";
    }
}

TEST_F(VXTrailTest, FramesAllocateNothing) {
    Make();
    Move(6.0f, 50);
    testsupport::AllocationCounter counter;
    Move(6.0f, 50);
    trail->ResetTrail();
    Move(6.0f, 50);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
