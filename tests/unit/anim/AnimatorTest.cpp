/*
 * Drives Animator with small controllers built in code and checks its states, parameters, clip
 * events, layers and logged errors. The fixture supplies an application and one animator; a test
 * builds a controller, installs it with SetController and moves time on, either directly with
 * Advance or by whole frames through HeadlessRunner. Clip lengths are in seconds and
 * normalizedTime is the time played divided by that length, so the expected values can be worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

using platform::Animator;
using platform::AnimatorController;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Must stay above `animator`: members are initialised in the order they are declared, and the
    // game object is created in this application.
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    Animator& animator = platform::GameObject::Create("Crystal").AddComponent<Animator>();

    // Idle loops; the trigger "PickedUp" plays a one-shot clip whose end calls an operation.
    static AnimatorController CrystalController() {
        // No default state is set, so the animator starts in the first one added, Idle. PickedUp
        // names both a trigger and a state, and its event sits exactly at the end of the 0.5 s
        // clip.
        AnimatorController c;
        c.AddTrigger("PickedUp")
            .AddState("Idle", 1.0f, true)
            .AddState("PickedUp", 0.5f)
            .AddEvent("PickedUp", 0.5f, "PickUpAnimationDidFinish")
            .AddTransition("Idle", "PickedUp", {AnimatorController::If("PickedUp")});
        return c;
    }

    bool InState(const char* name) const { return animator.GetCurrentAnimatorStateInfo().IsName(name); }
};

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
    AnimatorController c = CrystalController();
    // From any state, so that a trigger left set would restart the clip.
    c.AddAnyStateTransition("PickedUp", {AnimatorController::If("PickedUp")}, /*canTransitionToSelf=*/true);
    animator.SetController(std::move(c));

    animator.Advance(0.3f);
    EXPECT_TRUE(InState("Idle"));
    animator.SetTrigger("PickedUp");
    animator.SetTrigger(Animator::StringToHash("PickedUp"));  // setting twice is still one trigger
    animator.Advance(0.1f);
    EXPECT_TRUE(InState("PickedUp"));
    EXPECT_FALSE(animator.GetTrigger("PickedUp"));
    // The transition was taken at the start of the previous call, so the clip has now played 0.1 +
    // 0.1 = 0.2 s, which is 0.4 of its length. A restart here would leave it at 0.2.
    animator.Advance(0.1f);
    EXPECT_TRUE(InState("PickedUp"));
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-5f) << "not restarted";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseIt) {
    AnimatorController c;
    c.AddTrigger("Go").AddState("A", 1.0f).AddState("B", 1.0f).AddState("C", 1.0f);
    c.AddTransition("B", "C", {AnimatorController::If("Go")});
    c.AddExitTransition("A", "B", 1.0f);
    animator.SetController(std::move(c));

    animator.SetTrigger("Go");
    animator.Advance(0.5f);
    EXPECT_TRUE(InState("A"));
    EXPECT_TRUE(animator.GetTrigger("Go")) << "no transition from A uses it";
    animator.Advance(0.6f);  // A ends, B is entered, and B's transition takes the trigger
    // B is never seen from outside: 0.5 + 0.6 = 1.1 s passes A's end at 1 s, and the same call
    // goes on through B to C.
    EXPECT_TRUE(InState("C"));
    EXPECT_FALSE(animator.GetTrigger("Go"));
}

TEST_F(AnimatorTest, BoolSelectsTheState) {
    AnimatorController c;
    // Hidden is added first, so Shown has to be named as the default to be the starting state.
    c.AddBool("Show", true).AddState("Hidden", 0.3f).AddState("Shown", 0.3f).SetDefaultState("Shown");
    c.AddTransition("Shown", "Hidden", {AnimatorController::IfNot("Show")});
    c.AddTransition("Hidden", "Shown", {AnimatorController::If("Show")});
    animator.SetController(std::move(c));

    EXPECT_TRUE(animator.GetBool("Show")) << "the default";
    animator.Advance(0.02f);
    EXPECT_TRUE(InState("Shown"));
    // Starts with false because the state is already Shown; each value differs from the one
    // before, so every pass needs a transition.
    for (bool show : {false, true, false}) {
        animator.SetBool("Show", show);
        animator.Advance(0.02f);
        EXPECT_TRUE(InState(show ? "Shown" : "Hidden")) << show;
        // Longer than the 0.3 s clips, so the state must also hold after its clip has run out.
        animator.Advance(0.5f);  // a bool keeps holding: no flip-flop while it stays
        EXPECT_TRUE(InState(show ? "Shown" : "Hidden")) << show;
    }
}

TEST_F(AnimatorTest, NumericConditions) {
    struct Case {
        AnimatorController::Condition condition;
        float floatValue;
        int intValue;
        bool taken;
    };
    // The comparisons are strict: a value equal to the limit satisfies neither Greater nor Less.
    // Each case gives both parameters a value, though its condition reads only one.
    const Case cases[] = {
        {AnimatorController::Greater("Speed", 0.5f), 0.6f, 0, true},
        {AnimatorController::Greater("Speed", 0.5f), 0.5f, 0, false},
        {AnimatorController::Less("Speed", 0.5f), 0.4f, 0, true},
        {AnimatorController::Greater("Count", 2), 0, 3, true},
        {AnimatorController::Less("Count", 2), 0, 2, false},
        {AnimatorController::Equals("Count", 2), 0, 2, true},
        {AnimatorController::Equals("Count", 2), 0, 3, false},
        {AnimatorController::NotEqual("Count", 2), 0, 3, true},
    };
    for (const Case& k : cases) {
        AnimatorController c;
        c.AddFloat("Speed").AddInteger("Count").AddState("A", 1.0f, true).AddState("B", 1.0f, true);
        c.AddTransition("A", "B", {k.condition});
        // Installing a controller starts again in A, so a case that ended in B does not affect the
        // next. The parameters are set afterwards because this controller is what declares them.
        animator.SetController(std::move(c));
        animator.SetFloat("Speed", k.floatValue);
        animator.SetInteger("Count", k.intValue);
        animator.Advance(0.1f);
        EXPECT_EQ(InState("B"), k.taken) << k.condition.parameter << " " << k.floatValue << " " << k.intValue;
    }
}

TEST_F(AnimatorTest, ExitTimeCarriesTheOvershootIntoTheNextState) {
    AnimatorController c;
    c.AddState("Intro", 1.0f).AddState("Run", 2.0f, true);
    // With no exit time given, the transition is taken at the end of the clip.
    c.AddExitTransition("Intro", "Run");
    animator.SetController(std::move(c));

    animator.Advance(0.6f);
    EXPECT_TRUE(InState("Intro"));
    // The total of 1.2 s overshoots Intro's end by 0.2 s, and that remainder must be played in Run
    // instead of being lost.
    animator.Advance(0.6f);
    auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_NEAR(info.normalizedTime, 0.1f, 1e-5f);  // 0.2 s of a 2 s clip
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForThePointInAPass) {
    AnimatorController c;
    c.AddBool("Stop").AddState("Loop", 1.0f, true).AddState("End", 1.0f);
    // In a looping state the exit point comes round in each pass, at 0.5, 1.5, 2.5 and so on. The
    // condition counts only as a point is crossed, so setting Stop at 0.7 does not cause an exit
    // at once.
    c.AddExitTransition("Loop", "End", 0.5f, {AnimatorController::If("Stop")});
    animator.SetController(std::move(c));

    animator.Advance(0.7f);  // the 0.5 point passed while Stop was false
    animator.SetBool("Stop", true);
    animator.Advance(0.5f);  // at 1.2: not yet at the next pass's 0.5
    EXPECT_TRUE(InState("Loop"));
    animator.Advance(0.4f);  // 1.6: crossed 1.5
    auto info = animator.GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("End"));
    // Leaving at 1.5 with the clock at 1.6 puts End 0.1 s into its 1 s clip.
    EXPECT_NEAR(info.normalizedTime, 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassWhateverTheStep) {
    struct Case {
        bool loop;
        float step;
        int steps;
        int expected;
    };
    // A 0.5 s clip with an event at its end, played for 1.75 s.
    const Case cases[] = {
        {false, 0.02f, 88, 1}, {false, 1.75f, 1, 1}, {false, 0.5f, 4, 1},  // one-shot: once
        {true, 0.02f, 88, 3},  {true, 1.75f, 1, 3},  {true, 0.25f, 7, 3},  // looping: every pass
    };
    for (const Case& k : cases) {
        AnimatorController c;
        c.AddState("Clip", 0.5f, k.loop).AddEvent("Clip", 0.5f, "Done");
        int calls = 0;
        // The handler from the previous case refers to that case's `calls`, which no longer
        // exists, so it must go before anything can fire. In the first case there is nothing to
        // remove.
        animator.RemoveEventHandler("Done");
        animator.AddEventHandler("Done", [&] { ++calls; });
        animator.SetController(std::move(c));
        for (int i = 0; i < k.steps; ++i) animator.Advance(k.step);
        EXPECT_EQ(calls, k.expected) << "loop " << k.loop << " step " << k.step;
    }
}

TEST_F(AnimatorTest, PickupAnimationEndDestroysTheCrystal) {
    animator.SetController(CrystalController());
    platform::GameObject& crystal = animator.GetGameObject();
    // Turns false once the object is destroyed, which the plain reference `crystal` cannot show.
    platform::Ref<platform::GameObject> ref(crystal);
    int calls = 0;
    // The handler destroys the very object whose animator is calling it, so the animator has to
    // cope with that in the middle of a step.
    animator.AddEventHandler("PickUpAnimationDidFinish", [&] {
        ++calls;
        platform::Destroy(crystal);
    });

    platform::HeadlessRunner runner(app);
    runner.Step(10);
    animator.SetTrigger("PickedUp");
    runner.Step(24);  // 0.48 s into the 0.5 s clip
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ref);
    // Two more frames bring the clip to 0.52 s, past the event at 0.5 s.
    runner.Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, EventsAtTheStartAndInOrderAcrossPasses) {
    AnimatorController c;
    // The events are added out of time order on purpose: they must fire by their time in the clip,
    // not in the order they were added.
    c.AddState("Run", 1.0f, true).AddEvent("Run", 0.6f, "Right").AddEvent("Run", 0.0f, "Left");
    animator.SetController(std::move(c));
    std::vector<char> feet;
    animator.AddEventHandler("Left", [&] { feet.push_back('L'); });
    animator.AddEventHandler("Right", [&] { feet.push_back('R'); });
    // Crosses Left at 0, 1 and 2 s and Right at 0.6 and 1.6 s. Left at 0 is heard although its
    // handler was added after SetController, so the start event waits for the first Advance.
    animator.Advance(2.1f);
    EXPECT_EQ(feet, (std::vector<char>{'L', 'R', 'L', 'R', 'L'}));
}

TEST_F(AnimatorTest, HandlerCanPlayAnotherStateMidAdvance) {
    AnimatorController c;
    c.AddState("A", 1.0f, true).AddEvent("A", 0.2f, "Jump").AddEvent("A", 0.4f, "Late").AddState("B", 1.0f);
    animator.SetController(std::move(c));
    int late = 0;
    animator.AddEventHandler("Jump", [&] { animator.Play("B"); });
    animator.AddEventHandler("Late", [&] { ++late; });
    // One step covers both events of A, at 0.2 s and 0.4 s. Playing B at the first must cancel the
    // second.
    animator.Advance(0.5f);
    EXPECT_TRUE(InState("B"));
    EXPECT_EQ(late, 0) << "events after the jump belong to a state no longer playing";

    // A handler may even replace the controller; the advance in progress ends there.
    AnimatorController next;
    next.AddState("Other", 1.0f).AddEvent("Other", 0.0f, "Entered");
    int entered = 0;
    animator.AddEventHandler("Entered", [&] { ++entered; });
    animator.AddEventHandler("Swap", [&] { animator.SetController(next); });
    AnimatorController swapping;
    // The same counter serves again: Late at 0.2 s follows Swap at 0.1 s within one step, so it
    // must stay at 0 after the controller is replaced.
    swapping.AddState("S", 1.0f, true).AddEvent("S", 0.1f, "Swap").AddEvent("S", 0.2f, "Late");
    animator.SetController(std::move(swapping));
    animator.Advance(0.5f);
    EXPECT_TRUE(InState("Other"));
    EXPECT_EQ(late, 0);
    // The call that swapped controllers ended at the swap, so a further one is made before Other's
    // start event is checked.
    animator.Advance(0.1f);
    EXPECT_EQ(entered, 1);
}

TEST_F(AnimatorTest, FollowsScaledOrRealFrameTime) {
    AnimatorController c;
    c.AddState("Clip", 10.0f, true);
    animator.SetController(std::move(c));
    platform::HeadlessRunner runner(app, 0.02);
    platform::Time::SetTimeScale(0.5f);
    // Half a second of a 10 s clip is 0.05.
    runner.Step(50);  // 1 s real, 0.5 s scaled
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.05f, 1e-4f);
    animator.SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    // The time scale is still 0.5, but the animator now follows real time: 1 s more adds 0.1 and
    // makes 0.15.
    runner.Step(50);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.15f, 1e-4f);
    animator.SetEnabled(false);
    runner.Step(50);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.15f, 1e-4f) << "disabled holds";
}

TEST_F(AnimatorTest, MisuseIsLoggedOnceAndIgnored) {
    AnimatorController c;
    c.AddBool("Show").AddFloat("Speed").AddState("A", 0.5f).AddState("B", 1.0f).AddEvent("A", 0.5f, "Nobody");
    // Three kinds of broken transition: a target state that does not exist, a parameter that does
    // not exist, and a numeric comparison on a bool. All are reported by SetController, before any
    // time passes.
    c.AddTransition("A", "Missing", {});
    c.AddTransition("A", "B", {AnimatorController::If("Unknown")});
    c.AddTransition("A", "B", {AnimatorController::Greater("Show", 0)});
    animator.SetController(std::move(c));
    const auto& log = app.GetLog();
    EXPECT_TRUE(log.Contains("'Missing'", platform::LogSeverityEnum::Error));
    EXPECT_TRUE(log.Contains("'Unknown'", platform::LogSeverityEnum::Error));
    EXPECT_TRUE(log.Contains("bool parameter 'Show'", platform::LogSeverityEnum::Error));

    // Repeats the same mistakes so that the counts below can show one log entry for each and not
    // three. The first pass also reaches A's end at 0.5 s, where an event without a handler is
    // due.
    for (int i = 0; i < 3; ++i) {
        animator.SetBool("Jump", true);
        animator.SetFloat("Show", 1.0f);
        animator.Play("Nowhere");
        animator.Advance(0.5f);
    }
    // A transition kept without its faulty condition could have led from A to B.
    EXPECT_TRUE(InState("A")) << "broken transitions are left out, the rest still runs";
    // The SetFloat calls on this bool must not have changed it.
    EXPECT_FALSE(animator.GetBool("Show"));
    // Counts the log entries that hold the text, since Contains tells only that there is at least
    // one.
    const auto count = [&](const char* text) {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.message.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("'Jump' does not exist"), 1);
    EXPECT_EQ(count("'Show' is a bool, not a float"), 1);
    EXPECT_EQ(count("state 'Nowhere' does not exist"), 1);
    EXPECT_EQ(count("'Nobody' of state 'A' has no handler"), 1);
}

TEST_F(AnimatorTest, LayersRunTheirOwnStatesAndKeepAWeight) {
    AnimatorController c;
    // The last argument of AddState, and of AddEvent below, is the layer index: Legs and its event
    // belong to layer 1, while Base stays on layer 0. The new layer starts with weight 0.
    c.AddState("Base", 1.0f, true).AddLayer("Running", 0.0f).AddState("Legs", 0.5f, true, 1.0f, 1);
    c.AddEvent("Legs", 0.25f, "Step", 1);
    animator.SetController(std::move(c));
    int steps = 0;
    animator.AddEventHandler("Step", [&] { ++steps; });
    // An assertion that stops the test, because the lines below use layer 1.
    ASSERT_EQ(animator.LayerCount(), 2);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
    animator.SetLayerWeight(1, 1.0f);
    animator.SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    // Legs lasts 0.5 s and loops, so 1 s crosses its event at 0.25 s and 0.75 s, which makes two
    // steps while Base plays its own clip.
    animator.Advance(1.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(1).IsName("Legs"));
    EXPECT_EQ(steps, 2);
}

}  // namespace
