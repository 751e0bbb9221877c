/*
 * Drives the table of touched grounds through begins and ends of contact and checks its entries,
 * its events and its limits. Three subscriptions write each event to a log as text, and the tests
 * take and empty that log after each action, so a missing, extra or misplaced event shows up. The
 * last entry of the table supplies the current tag, point and normal. The choice among cast
 * normals is a static function and is tested apart from the table.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/gameplay/GroundedCheck.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "support/AllocationCounter.h"

using game::CastHitInfo2D;
using game::GroundedCheck;
using platform::GameObject;
using platform::Vector2;

namespace {

// The contact table on its own: contacts are fed as the collision reports feed them, so every
// order of begins and ends can be set up exactly.
class GroundedCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        _check = &GameObject::Create("Player").AddComponent<GroundedCheck>();
        _subs[0] =
            _check->GroundCollisionEnterEvent.Subscribe([this](const CastHitInfo2D& hit, Vector2, int count) {
                _log.push_back("enter " + hit.colliderTag + " " + std::to_string(count));
            });
        _subs[1] = _check->TouchingMultipleSurfacesWithDifferentTagsEvent.Subscribe(
            [this] { _log.push_back("multiple"); });
        _subs[2] = _check->NotGroundedEvent.Subscribe([this] { _log.push_back("not grounded"); });
    }
    GameObject& Ground(const std::string& tag) {
        GameObject& object = GameObject::Create("Ground");
        object.SetTag(tag);
        return object;
    }
    // Returns the lines gathered since the last call and leaves the log empty, so each check sees
    // the events of its own action alone.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    // Declared first, so it is built before SetUp creates the object and destroyed after the
    // subscriptions have been released.
    platform::Application _app{{.echoLog = false}};
    GroundedCheck* _check = nullptr;
    std::array<platform::EventSubscription, 3> _subs;
    std::vector<std::string> _log;
};

using Log = std::vector<std::string>;

TEST_F(GroundedCheckTest, NothingTouchedAtStart) {
    EXPECT_FALSE(_check->IsGrounded());
    EXPECT_TRUE(_check->GroundTag().empty());
    EXPECT_EQ(_check->GroundNormal(), Vector2::Zero());
    EXPECT_EQ(_check->GroundHitPos(), Vector2::Zero());
    EXPECT_TRUE(_log.empty());
}

TEST_F(GroundedCheckTest, EventsFollowTheTable) {
    GameObject& red = Ground("Red");
    GameObject& red2 = Ground("Red");
    GameObject& blue = Ground("Blue");

    _check->HandleContactBegin(red, {1, 0}, {0, 1});
    EXPECT_EQ(TakeLog(), (Log{"enter Red 1"}));
    EXPECT_TRUE(_check->IsGrounded());
    EXPECT_EQ(_check->GroundTag(), "Red");
    EXPECT_EQ(_check->GroundHitPos(), Vector2(1, 0));

    // The same object again only refreshes its point and normal.
    _check->HandleContactBegin(red, {2, 0}, {0.6f, 0.8f});
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(_check->NumberOfTouchingGrounds(), 1);
    EXPECT_EQ(_check->GroundHitPos(), Vector2(2, 0));
    EXPECT_EQ(_check->GroundNormal(), Vector2(0.6f, 0.8f)) << "no cast ran, so the contact normal counts";

    // A second object with the same tag raises the count to 2 but gives no "multiple" event, since
    // that one depends on different tags.
    _check->HandleContactBegin(red2, {3, 0}, {0, 1});
    EXPECT_EQ(TakeLog(), (Log{"enter Red 2"}));
    _check->HandleContactBegin(blue, {4, 1}, {-1, 0});
    EXPECT_EQ(TakeLog(), (Log{"enter Blue 3", "multiple"}));
    EXPECT_EQ(_check->GroundTag(), "Blue") << "the latest contact is the last entry";
    EXPECT_EQ(_check->GroundNormal(), Vector2(-1, 0));

    // Ending the first entry moves the last one into its place: the last entry is now red2.
    _check->HandleContactEnd(red);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(_check->NumberOfTouchingGrounds(), 2);
    EXPECT_EQ(_check->GroundTag(), "Red");
    // The table was red, red2, blue. Removing red puts blue in place 0 and leaves blue, red2, so
    // the current tag falls back to "Red" although blue was touched later.
    EXPECT_EQ(_check->TouchingGround(0).touchedObject.Get(), &blue);

    // Removing blue from place 0 moves red2 there. One ground is left, so the "not grounded" event
    // has to wait for the next end.
    _check->HandleContactEnd(blue);
    EXPECT_TRUE(TakeLog().empty());
    _check->HandleContactEnd(red2);
    EXPECT_EQ(TakeLog(), (Log{"not grounded"}));
    EXPECT_TRUE(_check->GroundTag().empty());

    // An end for an object not in the table: "not grounded" again only while nothing is touched.
    _check->HandleContactEnd(red);
    EXPECT_EQ(TakeLog(), (Log{"not grounded"}));
    _check->HandleContactBegin(blue, {0, 0}, {0, 1});
    TakeLog();
    _check->HandleContactEnd(red);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(_check->NumberOfTouchingGrounds(), 1);
}

TEST_F(GroundedCheckTest, ContactsBeyondTheTableAreDroppedWithoutHarm) {
    std::vector<GameObject*> grounds;
    // Two more than the table holds, so that both the overflow and the later end of a dropped
    // contact are exercised.
    for (int i = 0; i < GroundedCheck::kMaxNumberOfTouchingGrounds + 2; ++i)
        grounds.push_back(&Ground("Red"));
    for (GameObject* ground : grounds) _check->HandleContactBegin(*ground, {0, 0}, {0, 1});
    EXPECT_EQ(_check->NumberOfTouchingGrounds(), GroundedCheck::kMaxNumberOfTouchingGrounds);
    // All grounds share one tag, so each stored contact logs one "enter" line and nothing else.
    // The two dropped ones log nothing.
    EXPECT_EQ(TakeLog().size(), static_cast<std::size_t>(GroundedCheck::kMaxNumberOfTouchingGrounds));
    EXPECT_TRUE(_app.GetLog().Contains("contact table full"));

    // The dropped ones end without touching the table; the kept ones empty it.
    for (std::size_t i = GroundedCheck::kMaxNumberOfTouchingGrounds; i < grounds.size(); ++i)
        _check->HandleContactEnd(*grounds[i]);
    EXPECT_EQ(_check->NumberOfTouchingGrounds(), GroundedCheck::kMaxNumberOfTouchingGrounds);
    // Only the end that empties the table reports "not grounded", so there is one line for the
    // whole loop.
    for (int i = 0; i < GroundedCheck::kMaxNumberOfTouchingGrounds; ++i)
        _check->HandleContactEnd(*grounds[static_cast<std::size_t>(i)]);
    EXPECT_EQ(TakeLog(), (Log{"not grounded"}));
}

TEST_F(GroundedCheckTest, ReusedEntriesAllocateNothing) {
    GameObject& a = Ground("NeutralGround");
    // At 29 characters this tag is longer than the in-place buffer of the common std::string
    // implementations, so copying it into a fresh string would allocate and be counted.
    GameObject& b = Ground("A rather long ground tag name");
    // Only the table is measured, not the test's own log.
    for (auto& sub : _subs) sub.Reset();
    testsupport::AllocationCounter allocations;
    // No warm-up round comes first, so even the first use of an entry must not allocate. In each
    // round the end of a moves b into its place, which covers the move between entries as well.
    for (int i = 0; i < 100; ++i) {
        _check->HandleContactBegin(a, {0, 0}, {0, 1});
        _check->HandleContactBegin(b, {1, 0}, {0, 1});
        _check->HandleContactEnd(a);
        _check->HandleContactEnd(b);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST_F(GroundedCheckTest, TheMostUpwardCastNormalWins) {
    auto hits = [](std::initializer_list<Vector2> normals) {
        std::vector<platform::RaycastHit2D> result;
        for (Vector2 n : normals) result.push_back(platform::RaycastHit2D{nullptr, {}, n, 0.0f, 0.0f});
        return result;
    };
    // Without hits there is no normal to choose, and the result is empty instead of a zero vector.
    EXPECT_FALSE(GroundedCheck::MostUpwardNormal({}).has_value());
    auto three = hits({{0.98f, 0.2f}, {0.436f, 0.9f}, {0.866f, 0.5f}});
    // The y values are 0.2, 0.9 and 0.5, so the middle hit wins. Its place between the others
    // shows that neither the first nor the last hit is simply taken.
    EXPECT_EQ(GroundedCheck::MostUpwardNormal(three), Vector2(0.436f, 0.9f));
    auto tie = hits({{-0.6f, 0.8f}, {0.6f, 0.8f}});
    EXPECT_EQ(GroundedCheck::MostUpwardNormal(tie), Vector2(-0.6f, 0.8f)) << "the earlier hit wins a tie";
}

}  // namespace
