/*
 * Checks small interface components by driving them through their events, animators or settings
 * and reading back what they show. Tests that need a screen use the fixture, which gives them an
 * application and a canvas of their own; the two text tests call static functions and need
 * neither. Time passes only through explicit frames of 0.02 s, or of a length the test passes in,
 * so the expected values follow from counting frames. Elements are built under the canvas first
 * and then run.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/SpeedUpPickupPlayerBoost.h"
#include "game/ui/BringHighlightToFront.h"
#include "game/ui/DoubleColorText.h"
#include "game/ui/FPSText.h"
#include "game/ui/LocalizedColorUIText.h"
#include "game/ui/SkateIndicator.h"
#include "game/util/ShowHideAnimationController.h"
#include "game/util/Touchable.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModule.h"
#include "unit/ui/UITestScene.h"

using namespace game;
using testsupport::Element;

namespace {

struct WidgetFixture : ::testing::Test {
    testsupport::UITestApp t{1920, 1080};
    platform::Canvas& canvas = testsupport::MakeCanvas();
};

// A skating boost of 3 s: the bar drains from full to empty over 3 s of game time while the
// indicator fades in at 8 per second; after the finish it fades out and hides its parts. A new
// start refills the bar.
TEST_F(WidgetFixture, TheSkateIndicatorDrainsOverTheBoostAndHidesAfterIt) {
    SpeedUpPickupPlayerBoost* boost = nullptr;
    platform::CanvasGroup* group = nullptr;
    platform::Slider* bar = nullptr;
    platform::GameObject* main = nullptr;
    SkateIndicator* indicator = nullptr;
    {
        // The batch closes at the end of this block, after the indicator has been given its parts.
        platform::AwakeBatch batch;
        boost = &platform::GameObject::Create("Runner").AddComponent<SpeedUpPickupPlayerBoost>();
        boost->SetSkatingDuration(3.0f);
        platform::RectTransform& row =
            Element("Skate", canvas.GetGameObject(), {0, 0}, {0, 0}, {300, 300}, {300, 60});
        group = &row.GetGameObject().AddComponent<platform::CanvasGroup>();
        main = &Element("Main", row.GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetGameObject();
        bar = &Element("Bar", *main, {0, 0}, {1, 1}, {0, 0}, {0, 0})
                   .GetGameObject()
                   .AddComponent<platform::Slider>();
        indicator = &row.GetGameObject().AddComponent<SkateIndicator>();
        indicator->SetParts({boost, group, bar, main});
    }
    t.Frame();
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 0.0f);

    // The test raises the boost's events itself, so the finish comes when the test says so and not
    // after the 3 s that were set.
    boost->SkatingDidStartEvent.Invoke();
    EXPECT_TRUE(main->ActiveSelf());
    t.Frame();
    EXPECT_NEAR(group->Alpha(), 0.16f, 1e-4f) << "8 per second of a 0.02 s frame";
    t.Frame(74);  // 1.5 s in
    EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
    EXPECT_GT(group->Alpha(), 0.99f);
    boost->SkatingDidStartEvent.Invoke();
    t.Frame();
    // One frame after the restart the bar has lost 0.02 / 3, so it stands at about 0.993. Without
    // the refill it would be just under 0.5.
    EXPECT_GT(bar->Value(), 0.98f) << "a new start refills the bar";
    // 160 frames are 3.2 s, more than the boost lasts, so this also checks that the bar stops at
    // 0. An empty bar alone does not hide the indicator.
    t.Frame(160);
    EXPECT_EQ(bar->Value(), 0.0f);
    EXPECT_TRUE(indicator->Enabled()) << "shown until the finish";

    boost->SkatingDidFinishEvent.Invoke();
    t.Frame(10);
    EXPECT_LT(group->Alpha(), 0.3f);
    t.Frame(40);
    EXPECT_FALSE(main->ActiveSelf());
    EXPECT_FALSE(indicator->Enabled());

    // A boost of no length shows an empty bar, not a broken one.
    boost->SetSkatingDuration(0.0f);
    // The share of time left cannot be found by dividing by a length of 0, so this length needs a
    // result of its own.
    boost->SkatingDidStartEvent.Invoke();
    t.Frame();
    EXPECT_EQ(bar->Value(), 0.0f);
}

TEST(DoubleColorTextTest, TwoOrThreeWordsAreColouredAndOtherTextsAreNot) {
    // Gold checks that channels are rounded: 0.831 × 255 is 211.9 and becomes 212, or D4, where
    // cutting off the fraction would give D3.
    const platform::Color red{1, 0, 0, 1}, black{0, 0, 0, 1}, gold{0.831f, 0.6f, 0.067f, 1};
    struct Case {
        const char* value;
        platform::Color c0, c1;
        const char* markup;
    };
    // The text is split at single spaces, and the colours alternate, so a third word gets the
    // first colour again. Two spaces in a row enclose an empty word, which counts: "Two  spaces"
    // has three parts and its last one is red. One word or four leave the text without markup.
    const Case cases[] = {
        {"Level Complete", red, black, "<color=#FF0000>Level</color> <color=#000000>Complete</color>"},
        {"New best time", gold, black,
         "<color=#D49911>New</color> <color=#000000>best</color> <color=#D49911>time</color>"},
        {"Finished", red, black, "Finished"},
        {"One two three four", red, black, "One two three four"},
        {"Two  spaces", red, black,
         "<color=#FF0000>Two</color> <color=#000000></color> <color=#FF0000>spaces</color>"},
        {"", red, black, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DoubleColorText::Markup(c.value, c.c0, c.c1), c.markup) << c.value;
}

TEST(LocalizedColorUITextTest, ThePlaceholdersBecomeTheGamesColours) {
    // A placeholder is replaced wherever it stands, inside a tag or in plain text, and also when
    // it occurs a second time.
    EXPECT_EQ(LocalizedColorUIText::ReplaceColorPlaceholders(
                  "<color=#COLOR1>gold</color>, <color=#COLOR2>pink</color> and #COLOR3, #COLOR1 again"),
              "<color=#D49911>gold</color>, <color=#FF3390>pink</color> and #5f8db8, #D49911 again");
}

// At a steady 60 frames a second the read-out shows 60.00 FPS, renewed every half second.
TEST_F(WidgetFixture, TheFrameRateReadOutShowsItsIntervalsRate) {
    platform::Text& text = Element("FPS", canvas.GetGameObject(), {0, 0}, {0, 0}, {200, 50}, {300, 60})
                               .GetGameObject()
                               .AddComponent<platform::Text>();
    text.GetGameObject().AddComponent<FPSText>();
    t.app.RunFrame(1.0 / 60.0);
    EXPECT_EQ(text.GetText(), "") << "nothing before the first half second";
    // With the frame above this makes 31 frames, about 0.517 s. Exactly 30 could fall just short
    // of the half second through rounding.
    for (int i = 0; i < 30; ++i) t.app.RunFrame(1.0 / 60.0);
    EXPECT_EQ(text.GetText(), "60.00 FPS");
    // A slower stretch shows within two intervals.
    for (int i = 0; i < 45; ++i) t.app.RunFrame(1.0 / 20.0);
    // The 45 slow frames last 2.25 s, so an interval that mixes both rates is long past. The
    // decimals are left open.
    EXPECT_EQ(text.GetText().substr(0, 3), "20.") << text.GetText();
}

// Each time its animator enters "Highlighted" or "Pressed" the element moves one place later
// among its siblings (drawn above the next one); it does not move back.
TEST_F(WidgetFixture, AHighlightedElementMovesOnePlaceForwardEachTime) {
    platform::AnimatorController controller;
    controller.AddState("Normal", 0.1f).AddState("Highlighted", 0.1f).AddState("Pressed", 0.1f);
    platform::GameObject* elements[4] = {};
    const char* names[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        elements[i] =
            &Element(names[i], canvas.GetGameObject(), {0, 0}, {0, 0}, {100, 100}, {50, 50}).GetGameObject();
    // Only A carries the component. With four siblings, the expected index 2 differs from the last
    // place, so a jump straight to the front would fail.
    platform::Animator& animator = elements[0]->AddComponent<platform::Animator>();
    animator.SetController(controller);
    elements[0]->AddComponent<BringHighlightToFront>();
    t.Frame();
    // Three of these states are "Highlighted" or "Pressed", yet the expected index is 2: going
    // from "Pressed" straight to "Highlighted" makes no further move. The frame after each Play
    // lets the component see that state before the next one replaces it.
    for (const char* state : {"Highlighted", "Normal", "Pressed", "Highlighted", "Normal"}) {
        animator.Play(state);
        t.Frame();
    }
    EXPECT_EQ(elements[0]->GetTransform().SiblingIndex(), 2) << "two highlights, two places";
}

// Hiding with a delay deactivates the object once the delay has passed in game time; showing
// again first keeps it; writing the value it has does nothing.
TEST_F(WidgetFixture, ShowHideDeactivatesAfterItsDelayUnlessShownAgain) {
    platform::AnimatorController controller;
    controller.AddBool("Show", true).AddState("Shown", 0.2f);
    platform::GameObject& panel =
        Element("Panel", canvas.GetGameObject(), {0, 0}, {0, 0}, {100, 100}, {50, 50}).GetGameObject();
    platform::Animator& animator = panel.AddComponent<platform::Animator>();
    animator.SetController(controller);
    ShowHideAnimationController& showHide = panel.AddComponent<ShowHideAnimationController>();
    showHide.SetSettings({.deactivateSelfAfterDelay = true, .deactivationDelay = 0.5f});
    t.Frame();
    EXPECT_TRUE(showHide.Show()) << "taken from the animator";
    showHide.SetShow(false);
    EXPECT_FALSE(animator.GetBool("Show"));
    t.Frame(10);
    showHide.SetShow(true);
    // Together with the 10 frames before, 0.8 s have passed since the hide. A delay of 0.5 s that
    // was still running would have switched the panel off by now.
    t.Frame(30);
    EXPECT_TRUE(panel.ActiveSelf()) << "shown again before the delay ran out";
    showHide.SetShow(false);
    // The delay starts afresh with this hide: 24 frames are 0.48 s, still inside it, and 3 more
    // make 0.54 s.
    t.Frame(24);
    EXPECT_TRUE(panel.ActiveSelf());
    t.Frame(3);
    EXPECT_FALSE(panel.ActiveSelf());
    showHide.SetShow(false);
    EXPECT_FALSE(panel.ActiveSelf());
    showHide.SetShow(true);
    // No frame runs in between, so showing must reactivate the object at once.
    EXPECT_TRUE(panel.ActiveSelf());
}

// An invisible area takes taps and draws nothing.
TEST_F(WidgetFixture, ATouchableTakesRaysAndDrawsNothing) {
    Touchable& area = Element("Area", canvas.GetGameObject(), {0, 0}, {0, 0}, {500, 500}, {200, 200})
                          .GetGameObject()
                          .AddComponent<Touchable>();
    t.Frame();
    // The point lies 20 units from the centre of the 200 unit square in both directions, well
    // inside it.
    EXPECT_EQ(platform::UIModule::Current()->RaycastTop({520, 480}), &area);
    // The area is the one element on the canvas, so the triangle count of the whole interface must
    // be zero.
    EXPECT_EQ(t.Backend().LastFrame().interfaceTriangles, 0);
}

}  // namespace
