#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "unit/ui/UITestScene.h"

using namespace platform;
using testsupport::Element;

namespace {

// A 1920x1080 screen with a canvas at the reference size, so canvas units are pixels.
struct EventFixture : ::testing::Test {
    testsupport::UITestApp t{1920, 1080};
    Canvas& canvas = testsupport::MakeCanvas();
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    ScriptedInput& fingers = InputModule::Current()->Scripted();

    Button& MakeButton(const std::string& name, Vector2 centre, int* clicks, Vector2 size = {200, 80}) {
        RectTransform& rect = Element(name, canvas.GetGameObject(), {0, 0}, {0, 0}, centre, size);
        rect.GetGameObject().AddComponent<Image>();
        Button& button = rect.GetGameObject().AddComponent<Button>();
        subscriptions.push_back(button.OnClick().Subscribe([clicks] { ++*clicks; }));
        return button;
    }
    void Tap(Vector2 at, Vector2 releaseAt = {-1, -1}) {
        fingers.TouchDown(0, at);
        t.Frame();
        if (releaseAt.x >= 0) {
            fingers.TouchMove(0, releaseAt);
            t.Frame();
        }
        fingers.TouchUp(0);
        t.Frame(2);
    }
    void Press(KeyCodeEnum key) {
        fingers.KeyDown(key);
        t.Frame();
        fingers.KeyUp(key);
        t.Frame();
    }

    std::vector<EventSubscription> subscriptions;
};

}  // namespace

TEST_F(EventFixture, ATapOnAButtonClicksItOnceAndOnlyThere) {
    int clicks = 0, otherClicks = 0;
    MakeButton("Play", {400, 300}, &clicks);
    MakeButton("Quit", {800, 300}, &otherClicks);
    t.Frame();

    Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    Tap({420, 310}, {800, 300});  // slides off onto the other button: neither clicks
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    Tap({1500, 900});  // empty screen
    EXPECT_EQ(clicks + otherClicks, 1);
    Tap({800, 300});
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(EventFixture, TouchesThatBeganOverTheInterfaceAreReported) {
    int clicks = 0;
    MakeButton("Pause", {100, 1000}, &clicks);
    t.Frame();
    fingers.TouchDown(0, {100, 1000});
    fingers.TouchDown(1, {1200, 400});
    t.Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_TRUE(EventSystem::TouchBeganOverInterface(Input::GetTouch(0)));
    EXPECT_FALSE(EventSystem::TouchBeganOverInterface(Input::GetTouch(1)));
    fingers.TouchMove(0, {1200, 500});  // moving off the button keeps the answer
    t.Frame();
    EXPECT_TRUE(EventSystem::TouchBeganOverInterface(Input::GetTouch(0)));
    // Asked before the dispatcher's step of the frame, a new touch is answered from the hit list.
    fingers.TouchUp(0);
    fingers.TouchUp(1);
    t.Frame(2);
    Touch fresh{3, {100, 1000}, {}, TouchPhaseEnum::Began};
    EXPECT_TRUE(EventSystem::TouchBeganOverInterface(fresh));
    events.SetEnabled(false);
    EXPECT_FALSE(EventSystem::TouchBeganOverInterface(fresh));
}

TEST_F(EventFixture, CanvasGroupsAndTheDispatcherDecideWhatTapsReach) {
    int below = 0, above = 0;
    MakeButton("Below", {500, 500}, &below);
    Button& top = MakeButton("Above", {500, 500}, &above);
    CanvasGroup& group = top.GetGameObject().AddComponent<CanvasGroup>();
    t.Frame();

    Tap({500, 500});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    group.SetBlocksRaycasts(false);  // the tap goes through to the button beneath
    Tap({500, 500});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);  // still blocks, but does not click
    Tap({500, 500});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(top.CurrentSelectionState(), Selectable::SelectionStateEnum::Disabled);

    group.SetInteractable(true);
    events.SetSelectedGameObject(nullptr);
    events.SetEnabled(false);  // a disabled dispatcher ignores taps, keys and the pad
    Tap({500, 500});
    events.SetFirstSelectedGameObject(&top.GetGameObject());
    Press(KeyCodeEnum::Return);
    Press(KeyCodeEnum::Return);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    events.SetEnabled(true);
    Tap({500, 500});
    EXPECT_EQ(above, 2);
}

TEST_F(EventFixture, ControllerNavigationMovesByPositionAndSubmitPressesTheSelection) {
    int left = 0, middle = 0, right = 0, below = 0;
    Button& a = MakeButton("Left", {500, 600}, &left);
    Button& b = MakeButton("Middle", {900, 620}, &middle);
    Button& c = MakeButton("Right", {1300, 600}, &right);
    Button& d = MakeButton("Below", {900, 300}, &below);
    events.SetFirstSelectedGameObject(&a.GetGameObject());
    t.Frame();

    Press(KeyCodeEnum::RightArrow);  // the first move only brings the selection in
    EXPECT_EQ(events.CurrentSelectedGameObject(), &a.GetGameObject());
    EXPECT_EQ(a.CurrentSelectionState(), Selectable::SelectionStateEnum::Selected);
    Press(KeyCodeEnum::RightArrow);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &b.GetGameObject());
    EXPECT_EQ(a.CurrentSelectionState(), Selectable::SelectionStateEnum::Normal);
    Press(KeyCodeEnum::DownArrow);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &d.GetGameObject());
    Press(KeyCodeEnum::RightArrow);  // from below, up-right lies the right one
    EXPECT_EQ(events.CurrentSelectedGameObject(), &c.GetGameObject());
    Press(KeyCodeEnum::RightArrow);  // nothing further right: stays
    EXPECT_EQ(events.CurrentSelectedGameObject(), &c.GetGameObject());
    Press(KeyCodeEnum::Return);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left + middle + below, 0);

    // A held stick moves once, then repeats after the delay.
    fingers.SetAxis("Horizontal", -1.0f);
    t.Frame();
    EXPECT_EQ(events.CurrentSelectedGameObject(), &b.GetGameObject());
    t.Frame(10);  // 0.2 s: still within the repeat delay
    EXPECT_EQ(events.CurrentSelectedGameObject(), &b.GetGameObject());
    t.Frame(20);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &a.GetGameObject());
    fingers.SetAxis("Horizontal", 0.0f);
    t.Frame();
}

// A neighbour set for a direction takes that move over the nearest centre, and gives it back
// to the nearest one while it cannot be selected.
TEST_F(EventFixture, AnExplicitNeighbourTakesItsMoveWhileItCanBeSelected) {
    int clicks = 0;
    Button& wide = MakeButton("Wide", {700, 800}, &clicks, {600, 80});
    Button& near = MakeButton("NearBelow", {650, 300}, &clicks);
    Button& column = MakeButton("Column", {1200, 700}, &clicks);
    wide.SetNeighbour(MoveDirectionEnum::Down, &column);
    events.SetSelectedGameObject(&wide.GetGameObject());
    t.Frame();
    Press(KeyCodeEnum::DownArrow);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &column.GetGameObject());

    events.SetSelectedGameObject(&wide.GetGameObject());
    column.SetInteractable(false);
    Press(KeyCodeEnum::DownArrow);
    EXPECT_EQ(events.CurrentSelectedGameObject(), &near.GetGameObject());
}

// A screen that selects its first button while it is being built (before its components wake)
// shows that button in the selected colour from its first frame.
TEST_F(EventFixture, ASelectionMadeWhileTheScreenIsBuiltShowsFromTheStart) {
    int clicks = 0;
    Button* button = nullptr;
    ColorBlock colors;
    colors.selectedColor = {0.5f, 0.25f, 1, 1};
    {
        AwakeBatch batch;
        button = &MakeButton("Continue", {900, 540}, &clicks);
        button->SetColors(colors);
        events.SetSelectedGameObject(&button->GetGameObject());
    }
    t.Frame();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionStateEnum::Selected);
    EXPECT_NEAR(button->TargetGraphic()->Tint().g, 0.25f, 1e-4f);
}

TEST_F(EventFixture, DraggingAScrollViewMovesItAndAFlingGlidesOnlyWithInertia) {
    RectTransform& view = Element("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {960, 540}, {600, 400});
    view.GetGameObject().AddComponent<Image>();
    view.GetGameObject().AddComponent<RectMask2D>();
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content =
        Element("Content", view.GetGameObject(), {0, 0}, {0, 1}, {0, 0}, {2400, 0}, {0, 0.5f});
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    int clicks = 0;
    RectTransform& item =
        Element("Item", content.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {300, 0}, {200, 200});
    item.GetGameObject().AddComponent<Image>();
    subscriptions.push_back(
        item.GetGameObject().AddComponent<Button>().OnClick().Subscribe([&] { ++clicks; }));
    t.Frame();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-4f);

    auto drag = [&](float fromX, float toX, int steps, int holdFrames = 0) {
        fingers.TouchDown(0, {fromX, 540});
        t.Frame();
        for (int i = 1; i <= steps; ++i) {
            fingers.TouchMove(0, {fromX + (toX - fromX) * i / steps, 540});
            t.Frame();
        }
        t.Frame(holdFrames);
        fingers.TouchUp(0);
        t.Frame();
    };
    // A drag over the button that comes to rest moves the content with the finger from where the
    // drag was recognised (10 pixels on), and does not click.
    drag(960, 660, 30, 40);
    t.Frame(30);
    EXPECT_NEAR(content.AnchoredPosition().x, -290.0f, 1.0f);
    EXPECT_EQ(clicks, 0);

    // A fling glides on after the finger lifts...
    drag(960, 760, 4);
    const float released = content.AnchoredPosition().x;
    t.Frame(20);
    EXPECT_LT(content.AnchoredPosition().x, released - 50.0f);
    t.Frame(200);
    // ...and without inertia it stops where the finger left it.
    scroll.SetInertia(false);
    drag(960, 760, 4);
    const float stopped = content.AnchoredPosition().x;
    t.Frame(20);
    EXPECT_NEAR(content.AnchoredPosition().x, stopped, 1e-3f);

    // Past the end, elastic movement springs back; the normalised position reads and writes.
    scroll.SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content.AnchoredPosition().x, -1800.0f, 1e-2f);
    drag(960, 500, 10);
    t.Frame(60);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 1.0f, 1e-3f);
    scroll.SetNormalizedPosition({0.5f, 0});
    EXPECT_NEAR(content.AnchoredPosition().x, -900.0f, 1e-2f);
    // Taps still click what is in the content.
    scroll.SetNormalizedPosition({0, 0});
    t.Frame();
    Tap(item.ScreenPoint());
    EXPECT_EQ(clicks, 1);
}

// The mouse without a press highlights what is under it; a press takes over and the highlight
// comes back once the button is up; leaving the screen ends it.
TEST_F(EventFixture, TheMousePointerHighlightsButtonsWithoutAPress) {
    int clicks = 0;
    Button& play = MakeButton("Play", {400, 300}, &clicks);
    Button& quit = MakeButton("Quit", {800, 300}, &clicks);
    t.Frame();
    using State = Selectable::SelectionStateEnum;
    fingers.MouseMove({400, 300});
    t.Frame();
    EXPECT_EQ(play.CurrentSelectionState(), State::Highlighted);
    EXPECT_EQ(quit.CurrentSelectionState(), State::Normal);
    fingers.MouseMove({800, 310});
    t.Frame();
    EXPECT_EQ(play.CurrentSelectionState(), State::Normal);
    EXPECT_EQ(quit.CurrentSelectionState(), State::Highlighted);

    fingers.TouchDown(0, {800, 310});
    t.Frame(2);
    EXPECT_EQ(quit.CurrentSelectionState(), State::Pressed);
    fingers.TouchUp(0);
    t.Frame(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(quit.CurrentSelectionState(), State::Normal) << "still under the pointer";

    fingers.MouseLeave();
    t.Frame();
    EXPECT_EQ(quit.CurrentSelectionState(), State::Selected) << "the click selected it; no highlight";
    EXPECT_EQ(play.CurrentSelectionState(), State::Normal);
}

TEST_F(EventFixture, TheWheelScrollsTheViewUnderThePointerWithinItsEdges) {
    RectTransform& view = Element("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {960, 540}, {600, 400});
    view.GetGameObject().AddComponent<Image>();
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetScrollSensitivity(100);
    RectTransform& content =
        Element("Content", view.GetGameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
    scroll.SetContent(&content);
    t.Frame();
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f) << "at the top";

    fingers.MouseMove({100, 100});  // not over the view: nothing moves
    fingers.MouseWheel({0, -2});
    t.Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 1e-3f);
    fingers.MouseMove({960, 540});
    fingers.MouseWheel({0, -2});  // down shows what lies below
    t.Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 200.0f, 1e-3f);
    fingers.MouseWheel({0, -9});
    t.Frame();
    EXPECT_NEAR(content.AnchoredPosition().y, 600.0f, 1e-3f) << "stops at the bottom edge";
    fingers.MouseWheel({0, 1});
    t.Frame(3);
    EXPECT_NEAR(content.AnchoredPosition().y, 500.0f, 1e-3f) << "one step of one frame";
}

TEST_F(EventFixture, SlidersFollowTheFingerAndNotifyOnlyOnChange) {
    RectTransform& rect = Element("Slider", canvas.GetGameObject(), {0, 0}, {0, 0}, {960, 540}, {400, 40});
    rect.GetGameObject().AddComponent<Image>();
    Slider& slider = rect.GetGameObject().AddComponent<Slider>();
    RectTransform& fill = Element("Fill", rect.GetGameObject(), {0, 0}, {0, 1}, {0, 0}, {0, 0});
    slider.SetFillRect(&fill);
    std::vector<float> values;
    subscriptions.push_back(slider.OnValueChanged().Subscribe([&](float v) { values.push_back(v); }));
    t.Frame();

    fingers.TouchDown(0, {860, 540});  // a quarter of the way along
    t.Frame();
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-3f);
    fingers.TouchMove(0, {1300, 540});  // past the end: the maximum
    t.Frame();
    fingers.TouchUp(0);
    t.Frame();
    EXPECT_EQ(slider.Value(), 1.0f);
    EXPECT_NEAR(fill.Width(), 400.0f, 1e-3f);
    slider.SetValue(1.0f);  // no change, no event
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_NEAR(fill.Width(), 200.0f, 1e-3f);

    slider.SetInteractable(false);  // a plain bar
    fingers.TouchDown(0, {800, 540});
    t.Frame();
    fingers.TouchUp(0);
    t.Frame();
    EXPECT_EQ(slider.Value(), 0.5f);
}
