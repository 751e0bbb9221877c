/*
 * Plays scripted touches, keys and controller buttons into a small UI scene and checks which input
 * components react to them. Scripted input takes effect when a frame runs, so the tests script a
 * change, step frames and then read click counts, action counts or the log. Components that need
 * settings before they wake are built inside an AwakeBatch, which holds back their waking until
 * its block ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/AppleTVInputModule.h"
#include "game/input/InputModuleSelector.h"
#include "game/input/OnButtonDown.h"
#include "game/input/TouchDeviceActivation.h"
#include "game/input/TouchTester.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/StandaloneInputModule.h"
#include "unit/ui/UITestScene.h"

using namespace platform;

namespace {

// A 1920x1080 screen with a canvas at its reference size, so canvas units are pixels.
struct InputDevicesFixture : ::testing::Test {
    // Has to stay the first member: members are initialised in this order, and the canvas and the
    // current input module need the application it holds.
    testsupport::UITestApp t{1920, 1080};
    Canvas& canvas = testsupport::MakeCanvas();
    ScriptedInput& input = InputModule::Current()->Scripted();

    GameObject& Element(const std::string& name, Vector2 centre, Vector2 size) {
        RectTransform& rect =
            testsupport::Element(name, canvas.GetGameObject(), {0, 0}, {0, 0}, centre, size);
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject();
    }
    // Press and release go into separate frames, so that the UI sees the finger down before it
    // sees it lifted.
    void Tap(Vector2 at) {
        input.TouchDown(1, at);
        t.Frame();
        input.TouchUp(1);
        t.Frame(2);
    }
    // Returns the clicks from one tap at the fixed point {400, 300}, so the button must cover that
    // point. The subscription is local, like the counter its lambda refers to.
    int Clicks(Button& button) {
        int clicks = 0;
        EventSubscription counting = button.OnClick().Subscribe([&clicks] { ++clicks; });
        Tap({400, 300});
        return clicks;
    }
    bool Logged(std::string_view text) { return t.app.GetLog().Contains(text); }
};

// A module that only counts how often the event system ran it.
struct CountingModule : BaseInputModule {
    int processed = 0;
    bool supported = true;
    bool IsModuleSupported() const override { return supported; }
    void Process(EventSystem& events) override {
        ++processed;
        // Passes the input on, so that a tap still clicks buttons while this module runs; with
        // counting alone the click would not arrive.
        events.ProcessStandardInput();
    }
};

}  // namespace

TEST_F(InputDevicesFixture, TheEventSystemRunsTheFirstEnabledModuleThatIsSupportedHere) {
    enum class Setup { NoModule, TVRemoteOnly, StandardOffAndTVRemote, SelectorAndBoth };
    struct Case {
        Setup setup;
        int clicks;
    };
    // With no module the event system handles the tap itself. The TV module alone, or beside a
    // disabled standard one, leaves it unhandled. In the last case the selector has to switch the
    // standard module on for the click to arrive.
    for (const Case c : {Case{Setup::NoModule, 1}, Case{Setup::TVRemoteOnly, 0},
                         Case{Setup::StandardOffAndTVRemote, 0}, Case{Setup::SelectorAndBoth, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.setup));
        GameObject& object = GameObject::Create("EventSystem");
        {
            AwakeBatch batch;
            object.AddComponent<EventSystem>();
            // The TV remote's module comes first, so only its "not supported" keeps it from running.
            game::AppleTVInputModule* tv = nullptr;
            if (c.setup != Setup::NoModule) tv = &object.AddComponent<game::AppleTVInputModule>();
            if (c.setup == Setup::StandardOffAndTVRemote || c.setup == Setup::SelectorAndBoth) {
                auto& standalone = object.AddComponent<StandaloneInputModule>();
                standalone.SetEnabled(false);
                if (c.setup == Setup::SelectorAndBoth)
                    object.AddComponent<game::InputModuleSelector>().SetModules(&standalone, tv);
            }
        }
        GameObject& buttonObject = Element("Button", {400, 300}, {200, 80});
        Button& button = buttonObject.AddComponent<Button>();
        t.Frame();
        EXPECT_EQ(Clicks(button), c.clicks);
        // Both go before the next case, which puts a new button on the same spot and a new event
        // system into the same scene.
        Destroy(buttonObject);
        Destroy(object);
        t.Frame();
    }
}

TEST_F(InputDevicesFixture, AModuleThatSaysItIsNotSupportedIsSkippedForTheNextOne) {
    GameObject& object = GameObject::Create("EventSystem");
    object.AddComponent<EventSystem>();
    auto& unsupported = object.AddComponent<CountingModule>();
    unsupported.supported = false;
    auto& next = object.AddComponent<CountingModule>();
    Button& button = Element("Button", {400, 300}, {200, 80}).AddComponent<Button>();
    t.Frame();
    EXPECT_EQ(Clicks(button), 1);
    EXPECT_EQ(unsupported.processed, 0);
    EXPECT_GT(next.processed, 0);

    // Once supported it is the first one and the later one rests.
    unsupported.supported = true;
    const int before = next.processed;
    t.Frame(3);
    // One Process call per frame from a count of 0 gives exactly 3. Support is thus asked for
    // again while running, not settled once at the start.
    EXPECT_EQ(unsupported.processed, 3);
    EXPECT_EQ(next.processed, before);
}

TEST_F(InputDevicesFixture, OnATouchDeviceTheTouchVariantsActAndTheOthersDoNothing) {
    // Each object starts in the state opposite to the one its component would set, so ShownOnTouch
    // and HiddenOnTouch must change, and the two non-touch ones must stay as they were.
    GameObject& shownOnTouch = GameObject::Create("ShownOnTouch");
    shownOnTouch.SetActive(false);
    GameObject& shownWithoutTouch = GameObject::Create("ShownWithoutTouch");
    shownWithoutTouch.SetActive(false);
    GameObject& hiddenOnTouch = GameObject::Create("HiddenOnTouch");
    GameObject& hiddenWithoutTouch = GameObject::Create("HiddenWithoutTouch");
    {
        AwakeBatch batch;
        GameObject& switches = GameObject::Create("Switches");
        switches.AddComponent<game::ActivateOnTouchDevices>().SetObject(&shownOnTouch);
        switches.AddComponent<game::ActivateOnNonTouchDevices>().SetObject(&shownWithoutTouch);
        hiddenOnTouch.AddComponent<game::DeactivateOnTouchDevices>();
        hiddenWithoutTouch.AddComponent<game::DeactivateOnNonTouchDevices>();
    }
    EXPECT_TRUE(shownOnTouch.ActiveSelf());
    EXPECT_FALSE(shownWithoutTouch.ActiveSelf());
    EXPECT_FALSE(hiddenOnTouch.ActiveSelf());
    EXPECT_TRUE(hiddenWithoutTouch.ActiveSelf());
}

TEST_F(InputDevicesFixture, OnButtonDownRunsItsActionOncePerPressOfItsButton) {
    int actions = 0;
    {
        // The action is set before the component wakes at the end of the block; otherwise it would
        // log the warning checked for below.
        AwakeBatch batch;
        auto& onCancel = GameObject::Create("OnCancel").AddComponent<game::OnButtonDown>();
        onCancel.SetButtonName("Cancel");
        onCancel.SetAction([&actions] { ++actions; });
    }
    EXPECT_FALSE(Logged("Action for OnButtonDown not set"));
    t.Frame();

    input.KeyDown(KeyCodeEnum::Escape);  // held for several frames: once
    t.Frame(5);
    input.KeyUp(KeyCodeEnum::Escape);
    t.Frame();
    EXPECT_EQ(actions, 1);
    // The East button counts as "Cancel" too, so the total goes from 1 to 2.
    input.ControllerButtonDown(ControllerButtonEnum::East);
    t.Frame();
    input.ControllerButtonUp(ControllerButtonEnum::East);
    t.Frame();
    EXPECT_EQ(actions, 2);
    input.KeyDown(KeyCodeEnum::Return);  // "Submit", not "Cancel"
    t.Frame();
    input.KeyUp(KeyCodeEnum::Return);
    t.Frame();
    EXPECT_EQ(actions, 2);
}

TEST_F(InputDevicesFixture, OnButtonDownWithoutAnActionWarnsAtCreationAndDoesNothing) {
    // Without an AwakeBatch the component wakes inside AddComponent, so the warning is in the log
    // before a frame has run.
    auto& unset = GameObject::Create("Unset").AddComponent<game::OnButtonDown>();
    unset.SetButtonName("Submit");
    EXPECT_TRUE(t.app.GetLog().Contains("Action for OnButtonDown not set", LogSeverityEnum::Warning));
    input.KeyDown(KeyCodeEnum::Return);
    t.Frame();  // nothing to run, nothing breaks
    input.KeyUp(KeyCodeEnum::Return);
    t.Frame();
}

TEST_F(InputDevicesFixture, TouchTesterLogsTheFingersOnTheScreenAtEachDrag) {
    GameObject::Create("EventSystem").AddComponent<EventSystem>();
    Element("Tester", {960, 540}, {1920, 1080}).AddComponent<game::TouchTester>();
    t.Frame();
    input.TouchDown(1, {500, 500});
    input.TouchDown(2, {900, 500});
    t.Frame();
    input.TouchMove(1, {560, 500});  // past the drag threshold
    t.Frame();
    // Only finger 1 moved, by 60 pixels, yet the count is 2: it takes in the resting finger as
    // well as the dragging one.
    EXPECT_TRUE(Logged("[TouchTester] touches: 2"));
    input.TouchUp(1);
    input.TouchUp(2);
    t.Frame(2);
}
