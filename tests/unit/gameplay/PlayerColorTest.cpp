/*
 * Drives the runner's colour through its two routes, a direct set and a toggle, and checks the
 * events, the timer and the ground tag answers that follow. The fixture subscribes before a test
 * body runs, so each reported change lands in the recorded lists in order. A toggle starts a timer
 * that grows with physics steps, while a direct set leaves it at -1, the value for no switch. The
 * tag queries depend on the current colour and on the ground tags given beforehand.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/gameplay/PlayerColor.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

using game::PlayerColor;
using game::QuillibarColor;

namespace {

class PlayerColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        _color = &platform::GameObject::Create("Player").AddComponent<PlayerColor>();
        _subscription =
            _color->PlayerColorDidChangeEvent.Subscribe([this](QuillibarColor color, bool initial) {
                // Listeners see the new colour and the time since the switch before this one.
                _events.push_back({color, initial});
                // Read inside the callback, because the value differs once the switch has
                // finished: the first switch shows -1 here, yet the timer reads 0 afterwards.
                _timeSeenByListener.push_back(_color->TimeSinceLastColorSwitch());
            });
    }

    platform::Application _app{{.echoLog = false}};
    platform::HeadlessRunner _frames{_app};
    PlayerColor* _color = nullptr;
    platform::EventSubscription _subscription;
    std::vector<std::pair<QuillibarColor, bool>> _events;
    std::vector<float> _timeSeenByListener;
};

TEST_F(PlayerColorTest, StartsBlueWithNoSwitch) {
    EXPECT_EQ(_color->CurrentColor(), QuillibarColor::Blue);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), -1.0f);
    _frames.Step(5);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), -1.0f) << "no switch yet, so it does not count";
}

TEST_F(PlayerColorTest, SetColorIsADirectChangeWithoutASwitchWindow) {
    _color->SetColor(QuillibarColor::Blue);
    // Setting the colour it already has is no change, so no event is raised.
    EXPECT_TRUE(_events.empty());

    _color->SetColor(QuillibarColor::Red);
    ASSERT_EQ(_events.size(), 1u);
    // The flag is true for a direct set and false for a toggle, which lets listeners tell the two
    // apart.
    EXPECT_EQ(_events[0], std::make_pair(QuillibarColor::Red, true));
    EXPECT_EQ(_color->CurrentColor(), QuillibarColor::Red);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), -1.0f);
    _frames.Step(3);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), -1.0f);

    // Undefined is no colour the runner can take.
    _color->SetColor(QuillibarColor::Undefined);
    EXPECT_EQ(_color->CurrentColor(), QuillibarColor::Red);
    // The count stays at 1 from the change to red, so the rejected colour raised no event either.
    EXPECT_EQ(_events.size(), 1u);
}

TEST_F(PlayerColorTest, SwitchesToggleAndCountPhysicsTime) {
    _color->SwitchColor();
    _color->SwitchColor();
    ASSERT_EQ(_events.size(), 2u);
    EXPECT_EQ(_events[0], std::make_pair(QuillibarColor::Red, false));
    EXPECT_EQ(_events[1], std::make_pair(QuillibarColor::Blue, false));
    EXPECT_EQ(_color->CurrentColor(), QuillibarColor::Blue);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), 0.0f);
    EXPECT_FLOAT_EQ(_timeSeenByListener[0], -1.0f);
    // The second switch follows with no step between, so the time since the first is 0 rather than
    // -1.
    EXPECT_FLOAT_EQ(_timeSeenByListener[1], 0.0f);

    _frames.Step(5);  // five physics steps of 0.02 s
    EXPECT_NEAR(_color->TimeSinceLastColorSwitch(), 0.1f, 1e-5f);

    // A disabled component stops counting, but still switches.
    _color->SetEnabled(false);
    _frames.Step(5);
    // Still the 0.1 s from the five steps before disabling; counting on would have given 0.2 s.
    EXPECT_NEAR(_color->TimeSinceLastColorSwitch(), 0.1f, 1e-5f);
    _color->SwitchColor();
    EXPECT_EQ(_color->CurrentColor(), QuillibarColor::Red);

    // A direct change ends the window again.
    _color->SetColor(QuillibarColor::Blue);
    EXPECT_FLOAT_EQ(_color->TimeSinceLastColorSwitch(), -1.0f);
}

TEST_F(PlayerColorTest, TagsAnswerByColour) {
    // Must come before the queries, as these three strings are the red, blue and neutral tags they
    // compare against.
    _color->SetGroundTags("R", "B", "N");
    struct Case {
        QuillibarColor runner;
        const char* tag;
        bool matches;
        // Tells a neutral tag from an unknown one: both give Undefined as their colour, but "N"
        // counts as a colour tag and matches either runner, while "Deadly" does neither.
        bool notAColorTag;
        QuillibarColor colorForTag;
    };
    const Case cases[] = {
        {QuillibarColor::Red, "R", true, false, QuillibarColor::Red},
        {QuillibarColor::Red, "B", false, false, QuillibarColor::Blue},
        {QuillibarColor::Red, "N", true, false, QuillibarColor::Undefined},
        {QuillibarColor::Blue, "R", false, false, QuillibarColor::Red},
        {QuillibarColor::Blue, "B", true, false, QuillibarColor::Blue},
        {QuillibarColor::Blue, "N", true, false, QuillibarColor::Undefined},
        {QuillibarColor::Blue, "Deadly", false, true, QuillibarColor::Undefined},
        {QuillibarColor::Blue, "b", false, true, QuillibarColor::Undefined},  // case-sensitive
        {QuillibarColor::Blue, "", false, true, QuillibarColor::Undefined},   // no tag
    };
    platform::GameObject& ground = platform::GameObject::Create("Ground");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << game::QuillibarColorName(c.runner) << " on '" << c.tag << "'");
        // Rows that repeat the colour leave it unchanged, so the order of the table does not
        // matter to the answers.
        _color->SetColor(c.runner);
        EXPECT_EQ(_color->DoesTagMatchesPlayerColor(c.tag), c.matches);
        EXPECT_EQ(_color->TagIsNotAColorTag(c.tag), c.notAColorTag);
        EXPECT_EQ(_color->ColorForTag(c.tag), c.colorForTag);
        ground.SetTag(c.tag);
        // The object overloads must agree with the string ones, so the same expected values serve
        // for both.
        EXPECT_EQ(_color->DoesObjectTagMatchesPlayerColor(ground), c.matches);
        EXPECT_EQ(_color->ObjectTagIsNotAColorTag(ground), c.notAColorTag);
    }
}

}  // namespace
