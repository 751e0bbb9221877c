/*
 * Checks coroutine routines that run on a component: what each kind of wait waits for, at which
 * point of the frame it resumes, and what ends a routine early. A routine runs at once up to its
 * first wait when started, and from then on moves only when the runner steps a frame. The Waiter's
 * counter and flag show how far it has come.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessRunner.h"

using namespace platform;

namespace {

class Waiter : public Component {
public:
    int steps = 0;
    bool finished = false;

    Routine Scaled(float seconds) {
        co_await WaitForSeconds(seconds);
        finished = true;
    }
    Routine Real(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        finished = true;
    }
    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await WaitForNextFrame{};
        }
    }
    Routine Child() {
        co_await WaitForNextFrame{};
        ++steps;
    }
    Routine Parent() {
        co_await Child();
        co_await Child();
        finished = true;
    }
    // The routine keeps a reference, so the caller's flag has to outlive it.
    Routine Until(const bool& flag) {
        co_await WaitUntil([&flag] { return flag; });
        finished = true;
    }
};

// Member order matters: the runner needs the application, and the object can only be created once
// the application exists.
struct RoutineTest : ::testing::Test {
    Application app{{.echoLog = false}};
    HeadlessRunner runner{app};
    Waiter& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
};

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZeroAndRealWaitDoesNot) {
    Waiter& other = GameObject::Create("other").AddComponent<Waiter>();
    waiter.StartRoutine(waiter.Scaled(0.1f));
    other.StartRoutine(other.Real(0.1f));
    Time::SetTimeScale(0.0f);
    // Twenty frames of 0.02 s make 0.4 s, well past the 0.1 s both wait for, yet only the
    // real-time wait ends.
    runner.Step(20);
    EXPECT_FALSE(waiter.finished);
    EXPECT_TRUE(other.finished);
    Time::SetTimeScale(1.0f);
    runner.Step(6);
    EXPECT_TRUE(waiter.finished);
}

TEST_F(RoutineTest, ScaledWaitEndsOnTheFrameItsTimeIsReached) {
    waiter.StartRoutine(waiter.Scaled(0.1f));
    // Four frames reach 0.08 s and the fifth reaches 0.1 s.
    runner.Step(4);
    EXPECT_FALSE(waiter.finished);
    runner.Step(1);
    EXPECT_TRUE(waiter.finished);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingDoesNot) {
    RoutineHandle handle = waiter.StartRoutine(waiter.EveryFrame());
    EXPECT_EQ(waiter.steps, 1);  // runs at once up to its first wait
    waiter.SetEnabled(false);
    runner.Step(3);
    // One step from the start plus three frames, although the component was disabled.
    EXPECT_EQ(waiter.steps, 4);
    waiter.GetGameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    waiter.GetGameObject().SetActive(true);
    runner.Step(3);
    // Activating the object again does not bring the stopped routine back.
    EXPECT_EQ(waiter.steps, 4);
}

TEST_F(RoutineTest, AwaitedRoutinesRunInTurn) {
    waiter.StartRoutine(waiter.Parent());
    runner.Step(1);
    // When the first child ends, the parent goes on to the second in the same frame. Two children
    // with one wait each therefore take two frames, with none lost between them.
    EXPECT_EQ(waiter.steps, 1);
    EXPECT_FALSE(waiter.finished);
    runner.Step(1);
    EXPECT_EQ(waiter.steps, 2);
    EXPECT_TRUE(waiter.finished);
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ConditionIsCheckedAfterEachFrame) {
    bool flag = false;
    waiter.StartRoutine(waiter.Until(flag));
    runner.Step(3);
    EXPECT_FALSE(waiter.finished);
    flag = true;
    runner.Step(1);
    EXPECT_TRUE(waiter.finished);
}

TEST_F(RoutineTest, StoppingByNameAndDestroyingTheOwner) {
    waiter.StartRoutine(waiter.EveryFrame(), "Loop");
    waiter.StartRoutine(waiter.Scaled(10.0f), "Wait");
    waiter.StopRoutine("Loop");
    EXPECT_EQ(app.Routines().RunningCount(), 1u);
    Destroy(waiter.GetGameObject());
    // The owner's routines end with the Destroy call itself; no frame has to pass first.
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

// Logs where in the frame each wait resumes, with its own LateUpdate entries as a fixed mark
// between them.
class PhaseProbe : public Component {
public:
    std::vector<std::string> log;
    Routine Fixed() {
        co_await WaitForFixedUpdate{};
        log.push_back(Time::InFixedStep() ? "fixed(in step)" : "fixed(outside)");
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
        co_await WaitForNextFrame{};
        log.push_back("next frame");
    }
    void LateUpdate() override { log.push_back("late"); }
};

TEST(RoutinePhases, FixedEndOfFrameAndNextFrameResumeAtTheirPointsOfTheFrame) {
    Application app({.echoLog = false});
    HeadlessRunner runner(app);
    auto& probe = GameObject::Create("probe").AddComponent<PhaseProbe>();
    runner.Step();  // start
    probe.log.clear();
    probe.StartRoutine(probe.Fixed());
    runner.Step();
    runner.Step();
    // The first frame covers everything up to "end of frame". The second resumes the routine
    // before LateUpdate, so "next frame" precedes the second "late".
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"fixed(in step)", "late", "end of frame", "next frame", "late"}));
}

}  // namespace
