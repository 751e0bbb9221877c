/*
 * Drives an animator over a small object tree and checks what its tracks, events, blends, layers
 * and fades do to transforms and to a component's animated float. A test builds a controller,
 * hands it to the fixture's animator, sets parameters or weights, and then moves time on. Time
 * moves either through a direct Advance, which gives exact steps, or through a headless runner,
 * which plays whole frames and so also shows the order of work inside a frame. Expected values are
 * worked out by hand from short linear or constant curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"
#include "support/AllocationCounter.h"

using platform::AnimationCurve;
using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;

namespace {

// An interface-like element with one animated channel, as the toolkit's graphics expose theirs.
class Fader : public platform::Component {
public:
    // Hashed at compile time from the same name that the tracks use as their property, so an
    // incoming id can be matched with one integer compare.
    static constexpr int kAlpha = Animator::StringToHash("alpha");
    float alpha = 1.0f;
    int writes = 0;

    // The false return tells the caller that this component has no such channel. An unknown id
    // must change nothing.
    bool SetAnimatedFloat(int id, float value) override {
        if (id != kAlpha) return false;
        alpha = value;
        ++writes;
        return true;
    }
    // The read side lets a blend start from the value the component already has. On an unknown id
    // the output argument is left as it was.
    bool GetAnimatedFloat(int id, float& value) const override {
        if (id != kAlpha) return false;
        value = alpha;
        return true;
    }
};

class PropertyTrackTest : public ::testing::Test {
protected:
    // Declared first because members are built in order and destroyed in reverse: the application
    // exists before the objects below are created and outlives the references to them.
    platform::Application app{platform::ApplicationConfig{.echoLog = false}};
    GameObject& root = GameObject::Create("Menu");
    // Track paths are relative to the animator's object, which is the root. So "" means Menu,
    // "Panel" its child and "Panel/Title" the object that carries the fader.
    GameObject& panel = GameObject::Create("Panel", &root);
    GameObject& title = GameObject::Create("Title", &panel);
    Fader& fader = title.AddComponent<Fader>();
    Animator& animator = root.AddComponent<Animator>();

    float X(const GameObject& o) const { return o.GetTransform().LocalPosition().x; }
};

// A panel that slides in, grows, fades its title in and ends with an event, as a menu's "Show" does.
AnimatorController ShowController() {
    AnimatorController c;
    // The event sits exactly on the clip's end at 0.5 s, so it fires only if the last stretch of
    // time includes its end point.
    c.AddState("Show", 0.5f).AddEvent("Show", 0.5f, "ShowAnimationDidFinish");
    c.AddTrack("Show", "", "localPosition.x", AnimationCurve::Linear(0.0f, -100.0f, 0.5f, 0.0f));
    c.AddTrack("Show", "Panel", "localScale.y", AnimationCurve::Linear(0.0f, 0.5f, 0.5f, 1.0f));
    c.AddTrack("Show", "Panel", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 90.0f, 0.5f, 0.0f));
    c.AddTrack("Show", "Panel/Title", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f));
    // The infinite tangent on the first key turns the curve into a step: it stays at 0 up to the
    // key at 0.25 s and is 1 from there, with no values in between.
    c.AddTrack("Show", "Panel/Title", "active", AnimationCurve{{0.0f, 0.0f, 0.0f, INFINITY}, {0.25f, 1.0f}});
    return c;
}

TEST_F(PropertyTrackTest, TracksReachTheirEndValuesOnScaledAndUnscaledTime) {
    struct Case {
        Animator::UpdateModeEnum mode;
        float timeScale;
    };
    // The pause menu's case: time scale 0 with an unscaled animator.
    const Case cases[] = {{Animator::UpdateModeEnum::Normal, 1.0f},
                          {Animator::UpdateModeEnum::UnscaledTime, 0.0f},
                          {Animator::UpdateModeEnum::UnscaledTime, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timeScale);
        int finished = 0;
        // The handler from the previous pass holds a reference to that pass's counter, which is
        // out of scope by now, so it has to go before an event can fire again.
        animator.RemoveEventHandler("ShowAnimationDidFinish");
        animator.AddEventHandler("ShowAnimationDidFinish", [&] { ++finished; });
        animator.SetUpdateMode(k.mode);
        // Setting the controller anew starts Show from its beginning; without that, the later
        // cases would begin at the held end values.
        animator.SetController(ShowController());
        platform::Time::SetTimeScale(k.timeScale);
        platform::HeadlessRunner runner(app, 0.02);

        // Ten frames of 0.02 s are 40% of the 0.5 s clip: x is -100 + 0.4 * 100 = -60 and alpha is
        // 0.4. In the case with time scale 0, only the unscaled mode gets the animator this far.
        runner.Step(10);  // 0.2 s
        EXPECT_NEAR(X(root), -60.0f, 1e-3f);
        EXPECT_NEAR(fader.alpha, 0.4f, 1e-5f);
        EXPECT_FALSE(title.ActiveSelf()) << "the step key holds until 0.25 s";
        runner.Step(15);  // 0.5 s: the end
        EXPECT_FLOAT_EQ(X(root), 0.0f);
        EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().y, 1.0f);
        // The remainder folds the angle to the nearest full turn, so a reading just under 360
        // counts as close to 0 too.
        EXPECT_NEAR(std::remainder(panel.GetTransform().LocalEulerAngles().z, 360.0f), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(fader.alpha, 1.0f);
        EXPECT_TRUE(title.ActiveSelf());
        EXPECT_EQ(finished, 1) << "the end event fires in the frame the values arrive";
        runner.Step(10);
        EXPECT_FLOAT_EQ(X(root), 0.0f) << "a one-shot clip holds its end";
        EXPECT_EQ(finished, 1);
    }
}

// Records what happens in a frame: its per-frame step sets a trigger, its after-frame step
// looks whether the animator has acted on it already.
class Presser : public platform::Component {
public:
    // Both pointers are borrowed from the test. The log must be set before the first frame, as the
    // after-frame step reads it even when nothing was pressed.
    Animator* animator = nullptr;
    std::vector<std::string>* log = nullptr;
    bool press = false;
    void Update() override {
        if (!press) return;
        // Cleared before the trigger is set, so one press gives one trigger however many frames
        // follow.
        press = false;
        animator->SetTrigger("Go");
        log->push_back("update");
    }
    void LateUpdate() override {
        // Stays quiet while the log is empty, so the frames before the press leave no entry, and a
        // run of idle frames after it adds no second "late".
        if (!log->empty() && log->back() != "late") log->push_back("late");
    }
};

TEST_F(PropertyTrackTest, AnimatorsAdvanceAfterEveryPerFrameStepAndBeforeTheAfterFrameStep) {
    AnimatorController c;
    c.AddTrigger("Go")
        .AddState("Idle", 1.0f, true)
        .AddState("Shown", 1.0f)
        .AddEvent("Shown", 0.0f, "Entered");
    c.AddTrack("Shown", "Panel/Title", "alpha", AnimationCurve::Constant(0.0f, 1.0f, 0.25f));
    // The transition starts from any state, so the trigger alone moves the animator from Idle to
    // Shown.
    c.AddAnyStateTransition("Shown", {AnimatorController::If("Go")});
    animator.SetController(std::move(c));
    // Created after the animator, so a per-frame step of the animator would run before it.
    std::vector<std::string> log;
    auto& presser = GameObject::Create("Presser").AddComponent<Presser>();
    presser.animator = &animator;
    presser.log = &log;
    animator.AddEventHandler("Entered", [&] { log.push_back("event " + std::to_string(fader.alpha)); });

    platform::HeadlessRunner runner(app, 0.02);
    runner.Step(3);
    presser.press = true;
    // A single frame has to hold the whole chain: trigger set, transition taken, event fired,
    // track written, after-frame step run. The event text shows alpha still at its initial 1, and
    // the check after it shows 0.25.
    runner.Step(1);
    // The event fires before the tracks of the new state are written.
    EXPECT_EQ(log, (std::vector<std::string>{"update", "event 1.000000", "late"}));
    EXPECT_FLOAT_EQ(fader.alpha, 0.25f);
}

TEST_F(PropertyTrackTest, RebindFindsChildrenAddedLater) {
    AnimatorController c;
    c.AddState("Pulse", 1.0f, true);
    c.AddTrack("Pulse", "Panel/Look/Ring", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    c.AddTrack("Pulse", "Panel", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    animator.SetController(std::move(c));
    // A quarter of the 1 s clip puts the panel at 10 * 0.25 = 2.5, although the other track's path
    // leads nowhere yet.
    animator.Advance(0.25f);
    EXPECT_NEAR(X(panel), 2.5f, 1e-4f) << "the tracks that bind run without the missing one";
    EXPECT_TRUE(app.GetLog().Contains("'Panel/Look/Ring'", platform::LogSeverityEnum::Warning));

    // A look added under the panel, as a level panel instantiates its look.
    GameObject& look = GameObject::Create("Look", &panel);
    Fader& ring = GameObject::Create("Ring", &look).AddComponent<Fader>();
    animator.Advance(0.25f);
    // The ring keeps its initial alpha of 1. A bound track would have written 0.5 here.
    EXPECT_FLOAT_EQ(ring.alpha, 1.0f) << "not bound before Rebind";
    animator.Rebind();
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f) << "the state stays";
    // Time goes on from 0.5 to 0.75, and the ring now follows its curve, which proves that Rebind
    // found the new child without restarting the state.
    animator.Advance(0.25f);
    EXPECT_NEAR(ring.alpha, 0.75f, 1e-5f);

    platform::Destroy(look);
    platform::HeadlessRunner(app, 0.02).Step(2);  // the destroy takes effect; the track reads none
    // Two frames of 0.02 s take the clip from 0.75 to 0.79, so the panel's track still runs at 10
    // * 0.79 = 7.9 after the other target is gone.
    EXPECT_NEAR(X(panel), 7.9f, 1e-3f);
}

TEST_F(PropertyTrackTest, OneDimensionalBlendWeighsMotionsByTheParameter) {
    AnimatorController c;
    c.AddFloat("Speed").AddBlendState("Move", "Speed");
    // The first two numbers are the threshold on the parameter and the motion's length, followed
    // by its events and tracks.
    AnimatorController::Motion walk{0.0f, 1.0f, {{0.5f, "Step"}}, {}};
    walk.tracks.push_back({"", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 2.0f)});
    AnimatorController::Motion run{1.0f, 0.5f, {{0.0f, "Step"}, {0.25f, "Step"}}, {}};
    run.tracks.push_back({"", "localPosition.x", AnimationCurve::Constant(0.0f, 1.0f, 10.0f)});
    run.tracks.push_back({"Panel/Title", "alpha", AnimationCurve::Constant(0.0f, 1.0f, 0.0f)});
    // Added in the wrong order on purpose: the run has threshold 1 and the walk 0, so the blend
    // works only if the motions are sorted.
    c.AddMotion("Move", run).AddMotion("Move", walk);  // kept in threshold order
    animator.SetController(std::move(c));
    int steps = 0;
    animator.AddEventHandler("Step", [&] { ++steps; });

    struct Case {
        float speed;
        float x;
        float alpha;  // the walk lacks the track: it adds the bound value (1)
        float length;
    };
    // At 0.25 the walk weighs 0.75 and the run 0.25: x = 0.75 * 2 + 0.25 * 10 = 4, alpha = 0.75 *
    // 1 + 0.25 * 0 = 0.75, length = 0.75 * 1 + 0.25 * 0.5 = 0.875. Parameters outside the
    // thresholds, -1 and 3, give the same result as the nearest motion alone.
    const Case cases[] = {{-1.0f, 2.0f, 1.0f, 1.0f},
                          {0.0f, 2.0f, 1.0f, 1.0f},
                          {0.25f, 4.0f, 0.75f, 0.875f},
                          {1.0f, 10.0f, 0.0f, 0.5f},
                          {3.0f, 10.0f, 0.0f, 0.5f}};
    for (const Case& k : cases) {
        animator.SetFloat("Speed", k.speed);
        // A zero step writes the blended values without moving the time on.
        animator.Advance(0.0f);
        EXPECT_NEAR(X(root), k.x, 1e-4f) << k.speed;
        EXPECT_NEAR(fader.alpha, k.alpha, 1e-4f) << k.speed;
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().length, k.length, 1e-5f) << k.speed;
    }

    // Only the heavier motion's events fire: two steps per pass of the run, one of the walk.
    animator.Play("Move", 0, 0.1f);
    animator.SetFloat("Speed", 0.8f);
    steps = 0;
    animator.Advance(0.6f);  // the state lasts 0.6 s here: one pass, from 0.1 round to 0.1
    EXPECT_EQ(steps, 2);
    // The weights swap sides: the walk now has 0.8, so its single step counts and the length is
    // 0.8 * 1 + 0.2 * 0.5 = 0.9 s.
    animator.SetFloat("Speed", 0.2f);
    steps = 0;
    animator.Advance(0.9f);  // 0.9 s long at 0.2: one pass
    EXPECT_EQ(steps, 1);
}

TEST_F(PropertyTrackTest, StateSpeedFollowsAParameter) {
    AnimatorController c;
    c.AddFloat("RunSpeed", 1.0f).AddState("Run", 1.0f, true, 0.5f).SetSpeedParameter("Run", "RunSpeed");
    // An unknown speed parameter is reported as an error in the log, and the rest of the
    // controller still works.
    c.AddState("Other", 1.0f).SetSpeedParameter("Other", "Missing");
    animator.SetController(std::move(c));
    EXPECT_TRUE(app.GetLog().Contains("'Missing'", platform::LogSeverityEnum::Error));
    struct Case {
        float parameter;
        float advanced;  // normalised time gained in 1 s
    };
    // The state's own speed of 0.5 is multiplied by the parameter: 3 gives 1.5, past 1 because the
    // loop count stays in the normalised time. A negative product holds the state still instead of
    // playing it backwards.
    const Case cases[] = {{1.0f, 0.5f}, {3.0f, 1.5f}, {0.0f, 0.0f}, {-2.0f, 0.0f}};
    for (const Case& k : cases) {
        // Play restarts the state, so each case measures from 0 and not from where the last one
        // ended.
        animator.Play("Run");
        animator.SetFloat("RunSpeed", k.parameter);
        animator.Advance(1.0f);
        EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, k.advanced, 1e-5f) << k.parameter;
    }
}

TEST_F(PropertyTrackTest, UpperLayersReplaceLowerOnesByTheirWeight) {
    AnimatorController c;
    c.AddState("Base", 1.0f, true)
        .AddTrack("Base", "", "localPosition.x", AnimationCurve::Constant(0, 1, 10.0f));
    c.AddLayer("Lean", 0.5f).AddState("Lean", 1.0f, true, 1.0f, 1);
    c.AddTrack("Lean", "", "localPosition.x", AnimationCurve::Constant(0, 1, 20.0f), 1);
    c.AddTrack("Lean", "Panel", "localPosition.x", AnimationCurve::Constant(0, 1, 4.0f), 1);
    c.AddTrack("Lean", "Panel", "localEulerAngles.z", AnimationCurve::Constant(0, 1, 10.0f), 1);
    animator.SetController(std::move(c));
    // Set before the first Advance, so that 2 is the value the panel's track blends from.
    panel.GetTransform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    // A plain average of 350 and 10 would give 180, so this start value tells a blend of angles
    // from a blend of numbers.
    panel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -10.0f});  // reads back as 350
    animator.Advance(0.0f);
    EXPECT_NEAR(std::remainder(panel.GetTransform().LocalEulerAngles().z, 360.0f), 0.0f, 1e-3f)
        << "350 and 10 blend to 0, the short way round";
    struct Case {
        float weight;
        float rootX;
        float panelX;  // no lower layer drives it: blended from its value when bound, every frame alike
    };
    // At weight 0.5 the root gets (10 + 20) / 2 = 15 and the panel (2 + 4) / 2 = 3. At weight 0
    // the panel stays at 3, the last value written, as the layer then leaves it alone and no lower
    // layer drives it.
    for (const Case& k : {Case{0.5f, 15.0f, 3.0f}, Case{0.0f, 10.0f, 3.0f}, Case{1.0f, 20.0f, 4.0f}}) {
        animator.SetLayerWeight(1, k.weight);
        animator.Advance(0.1f);
        EXPECT_NEAR(X(root), k.rootX, 1e-4f) << k.weight;
        EXPECT_NEAR(X(panel), k.panelX, 1e-4f) << k.weight;
    }
}

TEST_F(PropertyTrackTest, ALayerWithAWeightFadeBlendsInAndOutOverItsTime) {
    AnimatorController c;
    c.AddState("Base", 1.0f, true)
        .AddTrack("Base", "", "localPosition.x", AnimationCurve::Constant(0, 1, 10.0f));
    c.AddLayer("Run", 0.0f).AddState("Run", 1.0f, true, 1.0f, 1);
    c.AddTrack("Run", "", "localPosition.x", AnimationCurve::Constant(0, 1, 20.0f), 1);
    // The fade time is that of a full change from 0 to 1, so the weight moves by 0.05 / 0.2 = 0.25
    // in 0.05 s.
    c.SetLayerWeightFade(1, 0.2f);
    animator.SetController(std::move(c));
    animator.Advance(0.0f);
    EXPECT_NEAR(X(root), 10.0f, 1e-4f);
    // The weight reads as set at once; the blend gets there over the fade, and back again.
    const struct {
        // The effective weights run 0.25, 0.75, 1 (stopped at the target), 0.5, 0.5 and 1, and x
        // is 10 plus 10 times the weight. The step of 0 s shows that turning back halfway goes on
        // from the current blend without a jump.
        float set, seconds, x;
    } steps[] = {{1.0f, 0.05f, 12.5f}, {1.0f, 0.1f, 17.5f}, {1.0f, 0.1f, 20.0f},
                 {0.0f, 0.1f, 15.0f},  {1.0f, 0.0f, 15.0f}, {1.0f, 1.0f, 20.0f}};
    for (const auto& k : steps) {
        animator.SetLayerWeight(1, k.set);
        EXPECT_EQ(animator.GetLayerWeight(1), k.set);
        animator.Advance(k.seconds);
        EXPECT_NEAR(X(root), k.x, 1e-3f) << "weight " << k.set << " after " << k.seconds << " s";
    }
}

TEST_F(PropertyTrackTest, CrossFadesHandTheTracksOverWithoutTheOldStatesEvents) {
    AnimatorController c;
    c.AddTrigger("Go").AddState("Idle", 1.0f, true).AddState("Lean", 1.0f, true);
    c.AddTrack("Idle", "", "localPosition.x", AnimationCurve::Constant(0, 1, 0.0f));
    c.AddTrack("Idle", "Panel/Title", "alpha", AnimationCurve::Constant(0, 1, 0.5f));
    c.AddTrack("Lean", "", "localPosition.x", AnimationCurve::Constant(0, 1, 10.0f));
    // Placed at 0.15 s so that Idle, at 0.1 s when the trigger is set, would pass it during the
    // fade.
    c.AddEvent("Idle", 0.15f, "Tick");
    c.AddCrossFade("Idle", "Lean", {AnimatorController::If("Go")}, 0.2f);
    animator.SetController(std::move(c));
    int ticks = 0;
    animator.AddEventHandler("Tick", [&] { ++ticks; });

    animator.Advance(0.1f);
    animator.SetTrigger("Go");
    // This step takes the transition but adds nothing to the fade, so x is still Idle's 0. The
    // next 0.1 s is half of the 0.2 s fade and gives 5.
    animator.Advance(0.02f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Lean")) << "the new state is current at once";
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(X(root), 0.0f, 1e-4f);
    animator.Advance(0.1f);
    EXPECT_NEAR(X(root), 5.0f, 1e-4f);
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-5f) << "a property only the old state drives follows it";
    animator.Advance(0.1f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(X(root), 10.0f, 1e-4f);
    // Lean has no alpha track, so the last value stays once Idle no longer plays a part.
    EXPECT_NEAR(fader.alpha, 0.5f, 1e-5f);
    EXPECT_EQ(ticks, 0) << "the old state's events are not fired while it fades out";

    animator.Play("Idle");
    animator.Advance(0.0f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_NEAR(X(root), 0.0f, 1e-4f) << "Play jumps without a fade";
}

TEST_F(PropertyTrackTest, AnAnimatorWokenByAClipEventStartsNextFrameAndTheRestAdvanceOnce) {
    AnimatorController loop;
    loop.AddState("Loop", 1.0f, true).AddEvent("Loop", 0.0f, "Begin");
    // The menu's animator (made first) wakes a hidden one, made before a third.
    GameObject& hidden = GameObject::Create("Hidden");
    // Switched off before the animator is added, so that only the event handler can start it.
    hidden.SetActive(false);
    Animator& woken = hidden.AddComponent<Animator>();
    Animator& third = GameObject::Create("Third").AddComponent<Animator>();
    for (Animator* a : {&animator, &woken, &third}) a->SetController(loop);
    // Changes the set of active animators while the frame is still advancing them: the newly
    // active one must neither run in this pass nor cause the third to be skipped or advanced
    // twice.
    animator.AddEventHandler("Begin", [&] { hidden.SetActive(true); });
    int wokenBegins = 0;
    woken.AddEventHandler("Begin", [&] { ++wokenBegins; });
    third.AddEventHandler("Begin", [] {});

    platform::HeadlessRunner runner(app, 0.02);
    runner.Step(1);
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_NEAR(third.GetCurrentAnimatorStateInfo().normalizedTime, 0.02f, 1e-6f) << "advanced exactly once";
    EXPECT_EQ(wokenBegins, 0);
    // Frames two and three give the woken animator 2 * 0.02 = 0.04, and its event at time 0 fires
    // on the first of them.
    runner.Step(2);
    EXPECT_EQ(wokenBegins, 1);
    EXPECT_NEAR(woken.GetCurrentAnimatorStateInfo().normalizedTime, 0.04f, 1e-6f)
        << "advanced from the frame after the one that woke it";
    EXPECT_NEAR(third.GetCurrentAnimatorStateInfo().normalizedTime, 0.06f, 1e-6f);
}

TEST_F(PropertyTrackTest, SteadyFramesOfABlendingAnimatorAllocateNothing) {
    AnimatorController c = ShowController();
    c.AddFloat("Speed").AddBlendState("Move", "Speed").AddTrigger("Go");
    AnimatorController::Motion slow{0.0f, 1.0f, {{0.5f, "Step"}}, {}};
    slow.tracks.push_back({"Panel/Title", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)});
    AnimatorController::Motion fast{1.0f, 0.5f, {}, {}};
    fast.tracks.push_back({"Panel", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 3.0f)});
    c.AddMotion("Move", slow).AddMotion("Move", fast);
    // Show is left once its full length has played, which leads from the one-shot into the blend
    // without a trigger.
    c.AddExitTransition("Show", "Move", 1.0f);
    // The second layer runs all the time at half weight, so the measured frames include layer
    // blending as well.
    c.AddLayer("Over", 0.5f).AddState("Spin", 1.0f, true, 1.0f, 1);
    c.AddTrack("Spin", "", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 360.0f), 1);
    animator.SetController(std::move(c));
    int steps = 0, finished = 0;
    animator.AddEventHandler("Step", [&] { ++steps; });
    animator.AddEventHandler("ShowAnimationDidFinish", [&] { ++finished; });
    platform::HeadlessRunner runner(app, 0.02);
    // 40 frames are 0.8 s: 0.5 s of Show and about 0.3 s of the blend, so set-up work is over
    // before counting starts.
    runner.Step(40);  // the show, then the blend, bound and warmed up
    // Must come after the warm-up and after the handlers are added, as it counts from here on.
    testsupport::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        // Sweeps the speed between 0.1 and 0.9, so both motions keep some weight and the heavier
        // one changes along the way.
        animator.SetFloat("Speed", 0.5f + 0.4f * std::sin(i * 0.1f));
        runner.Step(1);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(finished, 1);
    // Guards against an empty pass: the blend really played and fired events while nothing was
    // allocated.
    EXPECT_GT(steps, 0);
}

}  // namespace
