/*
 * Checks how queued input events turn into the state that a program reads once per frame. A test
 * queues events through the scripted source or directly on the module, runs a frame, and reads the
 * result through the static Input functions; nothing queued is visible before that frame. The
 * recurring rule is that a finger or a switch shows at most one change of state per frame: further
 * changes wait for later frames, so a quick tap is not lost. The tests cover touches, keys,
 * controller buttons, named buttons and axes, the last used device, allocation, and reading
 * without a module.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "support/AllocationCounter.h"

namespace platform {
namespace {

class InputModuleTest : public ::testing::Test {
protected:
    void Frame() { app.RunFrame(0.02); }

    /// The reported touches as (finger id, phase) pairs, in reported order.
    std::vector<std::pair<int, TouchPhaseEnum>> Touches() const {
        // Reported order is kept on purpose, since several tests check which index a finger has,
        // not just that it is present.
        std::vector<std::pair<int, TouchPhaseEnum>> result;
        for (int i = 0; i < Input::TouchCount(); ++i)
            result.emplace_back(Input::GetTouch(i).fingerId, Input::GetTouch(i).phase);
        return result;
    }

    // The order of these members matters: the module is installed on the application, and the
    // script is taken from the module.
    Application app{ApplicationConfig{.echoLog = false}};
    InputModule& module = InputModule::Install(app);
    ScriptedInput& script = module.Scripted();
};

using Phase = TouchPhaseEnum;
using TouchList = std::vector<std::pair<int, TouchPhaseEnum>>;

TEST_F(InputModuleTest, InstallIsIdempotentAndCurrentFindsIt) {
    EXPECT_EQ(&InputModule::Install(app), &module);
    EXPECT_EQ(InputModule::Current(), &module);
}

TEST_F(InputModuleTest, AFingerGoesThroughBeganStationaryMovedEnded) {
    script.TouchDown(3, {100, 200});
    EXPECT_EQ(Input::TouchCount(), 0) << "queued events wait for the next input step";
    Frame();
    ASSERT_EQ(Touches(), (TouchList{{3, Phase::Began}}));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 200);

    Frame();
    EXPECT_EQ(Touches(), (TouchList{{3, Phase::Stationary}}));

    script.TouchMove(3, {110, 190});
    script.TouchMove(3, {130, 180});
    // Moves within one frame are merged. The last position counts, and the delta runs from the
    // position last reported: 130 - 100 = 30 and 180 - 200 = -20. The stop at (110, 190) is never
    // seen.
    Frame();
    ASSERT_EQ(Touches(), (TouchList{{3, Phase::Moved}}));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 130);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 30);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.y, -20);

    script.TouchMove(3, {130, 180});  // same place: not a move
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{3, Phase::Stationary}}));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 0);

    script.TouchUp(3);
    Frame();
    // A lifted finger stays in the list for one more frame, so that its end can be read, and is
    // gone in the next.
    EXPECT_EQ(Touches(), (TouchList{{3, Phase::Ended}}));
    Frame();
    EXPECT_EQ(Touches(), TouchList{});
}

TEST_F(InputModuleTest, TwoFingersDownInOneFrameBothBeginAndKeepTheirOrder) {
    // The larger id comes down first, so the expected order shows that touches are listed by
    // arrival and not by id.
    script.TouchDown(7, {1500, 300});
    script.TouchDown(2, {200, 300});
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{7, Phase::Began}, {2, Phase::Began}}));

    script.TouchUp(7);
    script.TouchMove(2, {250, 300});
    Frame();
    // The ended finger keeps its place ahead of the other for this frame. Finger 2 moves up to
    // index 0 only in the next one, so an index does not identify a finger across frames; the id
    // does.
    EXPECT_EQ(Touches(), (TouchList{{7, Phase::Ended}, {2, Phase::Moved}}));
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{2, Phase::Stationary}}));
}

TEST_F(InputModuleTest, TapsBetweenTwoFramesAreNotLost) {
    // Down and up before one frame: began in that frame, ended in the next.
    script.TouchDown(0, {10, 10});
    // A move that arrives before the touch has been reported is folded into its beginning: the
    // touch begins at 20, not at 10. Only the lift is put off to the next frame.
    script.TouchMove(0, {20, 10});
    script.TouchUp(0);
    Frame();
    ASSERT_EQ(Touches(), (TouchList{{0, Phase::Began}}));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 20);
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{0, Phase::Ended}}));
    Frame();
    EXPECT_EQ(Touches(), TouchList{});

    // A finger held, then lifted and put down again between two frames: the second tap waits
    // until the first has reported its end, and the other finger is not held back meanwhile.
    script.TouchDown(1, {10, 10});
    Frame();
    script.TouchUp(1);
    script.TouchDown(1, {50, 50});
    script.TouchUp(1);
    script.TouchDown(2, {90, 90});
    Frame();
    // Finger 1 has three events queued, but only its lift is taken in this frame. Finger 2 begins
    // at once although its event was queued last, so waiting applies per finger.
    EXPECT_EQ(Touches(), (TouchList{{1, Phase::Ended}, {2, Phase::Began}}));
    Frame();
    // When finger 1 comes back it counts as a new arrival and is listed behind finger 2, which is
    // why its position is read at index 1.
    ASSERT_EQ(Touches(), (TouchList{{2, Phase::Stationary}, {1, Phase::Began}}));
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 50);
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{2, Phase::Stationary}, {1, Phase::Ended}}));
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{2, Phase::Stationary}}));
    // Events that were held back must leave the queue once they are used; a remainder here would
    // surface in a later frame.
    EXPECT_EQ(module.PendingEventCount(), 0u);
}

TEST_F(InputModuleTest, CancelledTouchIsReportedOnceAndStrayEventsChangeNothing) {
    script.TouchMove(5, {1, 1});  // never came down
    script.TouchUp(6);
    script.TouchDown(4, {10, 10});
    Frame();
    script.TouchCancel(4);
    Frame();
    // A cancelled touch ends with its own phase, and no Ended follows: two frames on the list is
    // empty.
    EXPECT_EQ(Touches(), (TouchList{{4, Phase::Canceled}}));
    script.TouchMove(4, {20, 20});  // after its end: ignored
    Frame();
    EXPECT_EQ(Touches(), TouchList{});
}

TEST_F(InputModuleTest, WithMultiTouchOffOnlyTheFirstFingerIsReported) {
    Input::SetMultiTouchEnabled(false);
    EXPECT_FALSE(Input::MultiTouchEnabled());
    script.TouchDown(1, {10, 10});
    script.TouchDown(2, {20, 20});
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{1, Phase::Began}}));

    // The second finger stays unreported while it is down, even once the first one lifts.
    script.TouchUp(1);
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{1, Phase::Ended}}));
    Frame();
    EXPECT_EQ(Touches(), TouchList{});

    // Finger 2 lifts without ever having been reported. Once it is up, a new finger counts as the
    // first again, and finger 3 is reported.
    script.TouchUp(2);
    Frame();
    Frame();
    script.TouchDown(3, {30, 30});
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{3, Phase::Began}}));

    Input::SetMultiTouchEnabled(true);
    // Fingers that come down after the setting is back on are reported next to the one already
    // there, without disturbing it.
    script.TouchDown(4, {40, 40});
    Frame();
    EXPECT_EQ(Touches(), (TouchList{{3, Phase::Stationary}, {4, Phase::Began}}));
}

// Keys and controller buttons share the same rules; both are checked through one table.
struct SwitchCase {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing; the
    // test hands them the script.
    void (*press)(ScriptedInput&);
    void (*release)(ScriptedInput&);
    bool (*held)();
    bool (*down)();
    bool (*up)();
};

class SwitchTest : public InputModuleTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, DownHeldAndUpAcrossFrames) {
    const SwitchCase& c = GetParam();
    struct State {
        bool held, down, up;
        bool operator==(const State&) const = default;
    };
    // Reads the three answers together in one frame, so a combination such as down without held
    // cannot slip through.
    auto state = [&] { return State{c.held(), c.down(), c.up()}; };

    c.press(script);
    Frame();
    EXPECT_EQ(state(), (State{true, true, false}));
    // Systems repeat the key event while a key is held. The repeat must keep the key held but must
    // not report down a second time.
    c.press(script);  // a repeat while held
    Frame();
    EXPECT_EQ(state(), (State{true, false, false}));
    c.release(script);
    Frame();
    EXPECT_EQ(state(), (State{false, false, true}));
    Frame();
    EXPECT_EQ(state(), (State{false, false, false}));

    // Pressed and released between two frames: down in one frame, up in the next.
    c.press(script);
    c.release(script);
    // This third change shows that the rule holds for longer queues too: down in the first frame,
    // up in the second, down again in the third.
    c.press(script);
    Frame();
    EXPECT_EQ(state(), (State{true, true, false}));
    Frame();
    EXPECT_EQ(state(), (State{false, false, true}));
    Frame();
    EXPECT_EQ(state(), (State{true, true, false}));
}

// The same test runs for a key, a controller button and the named button "Submit", which is driven
// through Return. The last argument turns the name in the table into the test's suffix; GoogleTest
// needs these suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    KeysAndButtons, SwitchTest,
    ::testing::Values(
        SwitchCase{"Key", [](ScriptedInput& s) { s.KeyDown(KeyCodeEnum::Space); },
                   [](ScriptedInput& s) { s.KeyUp(KeyCodeEnum::Space); },
                   [] { return Input::GetKey(KeyCodeEnum::Space); },
                   [] { return Input::GetKeyDown(KeyCodeEnum::Space); },
                   [] { return Input::GetKeyUp(KeyCodeEnum::Space); }},
        SwitchCase{"ControllerButton",
                   [](ScriptedInput& s) { s.ControllerButtonDown(ControllerButtonEnum::North); },
                   [](ScriptedInput& s) { s.ControllerButtonUp(ControllerButtonEnum::North); },
                   [] { return Input::GetControllerButton(ControllerButtonEnum::North); },
                   [] { return Input::GetControllerButtonDown(ControllerButtonEnum::North); },
                   [] { return Input::GetControllerButtonUp(ControllerButtonEnum::North); }},
        SwitchCase{"NamedButton", [](ScriptedInput& s) { s.KeyDown(KeyCodeEnum::Return); },
                   [](ScriptedInput& s) { s.KeyUp(KeyCodeEnum::Return); },
                   [] { return Input::GetButton("Submit"); }, [] { return Input::GetButtonDown("Submit"); },
                   [] { return Input::GetButtonUp("Submit"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputModuleTest, NamedButtonCombinesItsPartsAndUnknownNamesAreLoggedOnce) {
    script.KeyDown(KeyCodeEnum::Return);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(Input::GetButton("Cancel"));

    // The pad's South joins while Return is held: still one press; up only when both let go.
    script.ControllerButtonDown(ControllerButtonEnum::South);
    Frame();
    // South belongs to "Submit" and "Jump" alike, so one press answers to both names.
    EXPECT_TRUE(Input::GetButton("Submit"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Submit"));
    script.KeyUp(KeyCodeEnum::Return);
    Frame();
    // Letting go of Return is not the end of the press, because South still holds the button. Up
    // is reported when the last part is released, two frames' worth of input later than Return
    // alone would suggest.
    EXPECT_FALSE(Input::GetButtonUp("Submit"));
    script.ControllerButtonUp(ControllerButtonEnum::South);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Submit"));

    EXPECT_FALSE(Input::GetButton("Fly"));
    EXPECT_FALSE(Input::GetButtonDown("Fly"));
    // "Fly" was asked for twice, through two different functions. Counting the log entries that
    // name it shows that the warning is given once per name and not once per call.
    int warnings = 0;
    for (const LogEntry& entry : app.GetLog().Entries())
        warnings += entry.message.find("\"Fly\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(InputModuleTest, AxesTakeTheStrongestSource) {
    struct Case {
        const char* what;
        std::vector<KeyCodeEnum> keys;
        std::vector<ControllerButtonEnum> pad;
        float stickX, stickY;
        float horizontal, vertical;
    };
    // The stick value 0.6 becomes 0.5 because the range past a dead zone of 0.2 is stretched to
    // the full scale: (0.6 - 0.2) / 0.8 = 0.5. A value of exactly -0.2 still reads as 0. In the
    // last row the key's -1 wins over the stick's 0.5 by size; adding them would give -0.5.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, 0, 0, 0, 0},
        {"arrows", {KeyCodeEnum::RightArrow, KeyCodeEnum::DownArrow}, {}, 0, 0, 1, -1},
        {"wasd", {KeyCodeEnum::A, KeyCodeEnum::W}, {}, 0, 0, -1, 1},
        {"opposite keys cancel", {KeyCodeEnum::LeftArrow, KeyCodeEnum::D}, {}, 0, 0, 0, 0},
        {"d-pad", {}, {ControllerButtonEnum::DPadLeft, ControllerButtonEnum::DPadUp}, 0, 0, -1, 1},
        {"stick in its dead zone", {}, {}, 0.15f, -0.2f, 0, 0},
        {"stick rescaled past the dead zone", {}, {}, 0.6f, -1.0f, 0.5f, -1},
        {"key beats a weaker stick", {KeyCodeEnum::LeftArrow}, {}, 0.6f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (KeyCodeEnum key : c.keys) script.KeyDown(key);
        for (ControllerButtonEnum button : c.pad) script.ControllerButtonDown(button);
        // Index 0 is the horizontal stick axis and index 1 the vertical one, with positive values
        // to the right and up.
        module.Enqueue({InputEvent::KindEnum::StickAxis, 0, {}, c.stickX});
        module.Enqueue({InputEvent::KindEnum::StickAxis, 1, {}, c.stickY});
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-5f);
        // Everything pressed is let go and the stick centred, followed by a frame, so that a case
        // starts from rest and not from the input of the one before.
        for (KeyCodeEnum key : c.keys) script.KeyUp(key);
        for (ControllerButtonEnum button : c.pad) script.ControllerButtonUp(button);
        module.Enqueue({InputEvent::KindEnum::StickAxis, 0, {}, 0.0f});
        module.Enqueue({InputEvent::KindEnum::StickAxis, 1, {}, 0.0f});
        Frame();
    }

    // A value set by name is taken as it is: 0.25 stays 0.25, whereas the stick's rescaling would
    // turn it into 0.0625. "Zoom" shows that the name need not be one of the two used above.
    script.SetAxis("Horizontal", 0.25f);
    script.SetAxis("Zoom", -3.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Zoom"), -1.0f) << "clamped";
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

// The last device is the one of the latest press: releases, pointer moves and a stick inside
// its dead zone leave it; a pad's press also tells how its buttons are marked.
TEST_F(InputModuleTest, TheLastUsedDeviceIsTheOneOfTheLatestPress) {
    EXPECT_EQ(Input::LastUsedDevice(), InputDeviceEnum::Touch) << "before any press";
    struct Step {
        void (*queue)(ScriptedInput&);
        InputDeviceEnum device;
        ControllerLabelsEnum labels;
    };
    using Device = InputDeviceEnum;
    using Labels = ControllerLabelsEnum;
    // The steps build on each other and must keep their order: the release of Space belongs to the
    // press in the first step, and the labels carry over. Shapes, told by South's press, survive
    // the touch and the small axis value until East is pressed without naming labels, which gives
    // Letters.
    const Step steps[] = {
        {[](ScriptedInput& s) { s.KeyDown(KeyCodeEnum::Space); }, Device::Keyboard, Labels::Letters},
        {[](ScriptedInput& s) {
             s.MouseMove({10, 10});
         },
         Device::Keyboard, Labels::Letters},
        {[](ScriptedInput& s) { s.ControllerButtonDown(ControllerButtonEnum::South, Labels::Shapes); },
         Device::Controller, Labels::Shapes},
        {[](ScriptedInput& s) { s.KeyUp(KeyCodeEnum::Space); }, Device::Controller, Labels::Shapes},
        {[](ScriptedInput& s) {
             s.TouchDown(0, {10, 10});
         },
         Device::Touch, Labels::Shapes},
        {[](ScriptedInput& s) { s.ControllerButtonUp(ControllerButtonEnum::South); }, Device::Touch,
         Labels::Shapes},
        {[](ScriptedInput& s) { s.SetAxis("Horizontal", 0.1f); }, Device::Touch, Labels::Shapes},
        {[](ScriptedInput& s) { s.ControllerButtonDown(ControllerButtonEnum::East); }, Device::Controller,
         Labels::Letters},
        {[](ScriptedInput& s) { s.KeyDown(KeyCodeEnum::A); }, Device::Keyboard, Labels::Letters},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].queue(script);
        Frame();
        EXPECT_EQ(Input::LastUsedDevice(), steps[i].device) << "step " << i;
        EXPECT_EQ(Input::ControllerLabels(), steps[i].labels) << "step " << i;
    }
    InputEvent stick;
    stick.kind = InputEvent::KindEnum::StickAxis;
    // Taken from the module's own constant, so the value stays inside the dead zone if that is
    // changed.
    stick.value = InputModule::kStickDeadZone * 0.5f;
    module.Enqueue(stick);
    Frame();
    EXPECT_EQ(Input::LastUsedDevice(), InputDeviceEnum::Keyboard) << "inside the dead zone";
    // Moving the stick past its dead zone counts as use of the controller, just as a button press
    // does.
    stick.value = 0.8f;
    module.Enqueue(stick);
    Frame();
    EXPECT_EQ(Input::LastUsedDevice(), InputDeviceEnum::Controller);
}

TEST_F(InputModuleTest, ResetInputAxesSilencesKeysAndAxesForTheRestOfTheFrame) {
    script.KeyDown(KeyCodeEnum::RightArrow);
    script.TouchDown(0, {5, 5});
    Frame();
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCodeEnum::RightArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCodeEnum::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::TouchCount(), 1) << "touches are not input axes";
    // No new key event is queued. The key is still held, so it reads as pressed again once the
    // frame of the reset is over.
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCodeEnum::RightArrow));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputModuleTest, SteadyFramesWithInputAllocateNothing) {
    script.SetAxis("Horizontal", 0.0f);  // names are the one thing that allocates, once
    Frame();
    // The counter is created after the warm-up frame, so allocations made while setting up are
    // left out.
    testsupport::AllocationCounter counter;
    // The load is mixed on purpose: fingers 0 to 2 take turns and are lifted only when i is odd,
    // so some come down again while still held. The key gets two changes per frame but can show
    // one, so about 50 key events are waiting at the end. Even this growing queue must not
    // allocate.
    for (int i = 0; i < 50; ++i) {
        script.TouchDown(i % 3, {float(i), 0});
        script.TouchMove(i % 3, {float(i), 5});
        if (i % 2) script.TouchUp(i % 3);
        script.KeyDown(KeyCodeEnum::Space);
        script.KeyUp(KeyCodeEnum::Space);
        script.SetAxis("Horizontal", 0.5f);
        Frame();
        (void)Input::GetButtonDown("Jump");
        (void)Input::GetAxis("Vertical");
        (void)Input::GetTouch(0);
    }
    EXPECT_EQ(counter.Count(), 0u);
}

TEST(InputWithoutModuleTest, ReadsAsNoInput) {
    Application app{ApplicationConfig{.echoLog = false}};
    EXPECT_EQ(InputModule::Current(), nullptr);
    EXPECT_EQ(Input::TouchCount(), 0);
    // Asking for a touch that is not there gives one with the id -1, so callers can read it
    // without checking the count first.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_FALSE(Input::GetKey(KeyCodeEnum::Space));
    EXPECT_FALSE(Input::GetButton("Submit"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // These two calls have no expectation of their own; the test passes if they return normally
    // with no module installed.
    Input::ResetInputAxes();
    app.RunFrame(0.02);
}

}  // namespace
}  // namespace platform
