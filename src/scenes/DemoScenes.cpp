/*
 * Builds the start screens of the kiosk demo and of the beta test in code and registers them by
 * scene name. Both builders begin with MakeScreen, which sets up the canvas, the fade, the title,
 * the holder of the click subscriptions and the event system, and hands them back in a Screen.
 * AddButton then adds buttons whose presses go to the scene's manager component, which sits on the
 * same root object as the subscriptions. RegisterDemoScenes only hands over the builders; the
 * objects are made when a scene is built.
 */
#include "scenes/DemoScenes.h"

#include <functional>
#include <vector>

#include "game/data/BuildMode.h"
#include "game/demo/BetatestManager.h"
#include "game/demo/DemoMenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

// Serves both as the length of the two states and as the end time of their curves, so each alpha
// curve ends together with its state.
constexpr float kFadeSeconds = 0.4f;

// Holds the buttons' subscriptions for the scene's life.
class ScreenButtons : public Component {
public:
    std::vector<EventSubscription> clicks;
};

// The screen fades in as it starts and out on "FadeOut", on real time.
AnimatorController FadeController() {
    AnimatorController c;
    c.AddTrigger("FadeOut");
    c.AddState("FadeIn", kFadeSeconds).AddState("FadeOut", kFadeSeconds);
    c.AddTrack("FadeIn", "", "alpha", AnimationCurve::Linear(0, 0, kFadeSeconds, 1));
    c.AddTrack("FadeOut", "", "alpha", AnimationCurve::Linear(0, 1, kFadeSeconds, 0));
    c.AddTransition("", "FadeOut", {AnimatorController::If("FadeOut")});
    return c;
}

// Borrowed pointers to the parts a builder still needs after MakeScreen. The struct is a local of
// the builder and gone when it returns, so the click lambdas capture the manager and must not
// capture the Screen.
struct Screen {
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    ScreenButtons* buttons = nullptr;
    EventSystem* events = nullptr;
};

Screen MakeScreen(Scene& scene, const char* name) {
    // The time scale is global, so a value left by an earlier scene, such as a pause, would carry
    // over into this one.
    Time::SetTimeScale(1.0f);
    Screen s;
    s.root = &scene.CreateObject(name);
    s.root->AddComponent<RectTransform>();
    s.root->AddComponent<Canvas>();
    // The group's alpha is what the fade tracks drive, so the background, title, texts and buttons
    // under the root fade as one.
    s.root->AddComponent<CanvasGroup>();
    s.animator = &s.root->AddComponent<Animator>();
    s.animator->SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    s.animator->SetController(FadeController());
    Image& background = Fill("Background", *s.root).GetGameObject().AddComponent<Image>();
    background.SetColor(kBackground);
    // The background spans the whole root, so it is kept from being the target of taps and clicks.
    background.SetRaycastTarget(false);
    Label(Node("Title", *s.root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -130}, {-160, 190}), "Quillibar", 132, kInk,
          Text::AlignmentEnum::MiddleCenter, true);
    s.buttons = &s.root->AddComponent<ScreenButtons>();
    s.events = &scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    return s;
}

// Places a button at height `y` from the parent's centre, positive upwards, and keeps its click
// subscription in `s.buttons`, so the Screen must come from MakeScreen. Returns the button's
// object for callers that pass it on to a manager or to the event system.
GameObject& AddButton(Screen& s, GameObject& parent, const char* name, const std::string& label, float y,
                      Color color, std::function<void()> press, Vector2 size = {900, 120}) {
    RectTransform& rect = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, size);
    Button& button = MakeButton(rect, color);
    // The three channels add up to between 0 and 3, and the ink changes at the middle: {0.9, 0.7,
    // 0.2} sums to 1.8 and takes kBackground, {0.2, 0.2, 0.3} sums to 0.7 and takes kInk. Alpha
    // does not count, and a sum of exactly 1.5 takes kInk.
    const Color ink = color.r + color.g + color.b > 1.5f ? kBackground : kInk;
    Label(Fill("Label", rect.GetGameObject(), 12), label, 48, ink, Text::AlignmentEnum::MiddleCenter, true);
    s.buttons->clicks.push_back(button.OnClick().Subscribe(std::move(press)));
    return rect.GetGameObject();
}

// Makes a visible prompt and an operator menu that starts hidden. Both the prompt and the menu's
// Training button lead to the same manager method.
void BuildDemoMenu(Scene& scene, BuildMode::DemoTypeEnum demoType) {
    Screen s = MakeScreen(scene, "DemoMenu");
    DemoMenuManager& manager = s.root->AddComponent<DemoMenuManager>();

    Text& best = Label(Node("PrevBestTime", *s.root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -330}, {-200, 130}), "",
                       40, kGold, Text::AlignmentEnum::MiddleCenter);

    // A tap or a click on the prompt starts the training too; keys and buttons anywhere do. A
    // phone has no keys: its prompt asks for a tap.
    const bool mobile = demoType == BuildMode::DemoTypeEnum::Mobile;
    RectTransform& promptRect =
        Node("PressAnyKey", *s.root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 200}, {900, 150});
    GameObject& prompt = promptRect.GetGameObject();
    // The button has the same 900 by 150 as the prompt's rectangle and sits at its centre, so the
    // whole prompt can be pressed.
    AddButton(s, prompt, "Play", mobile ? Localized("DemoTapToPlay") : Localized("DemoPressAnyKey"), 0,
              kAccent, [&manager] { manager.TrainingButtonPressed(); }, {900, 150});

    RectTransform& menuRect =
        Node("HiddenMenu", *s.root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {980, 620});
    GameObject& menu = menuRect.GetGameObject();
    Panel(menuRect, kPanel, Sprites::Get().rounded).SetRaycastTarget(false);
    Label(Node("Title", menu, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {-60, 80}), Localized("DemoOperatorMenu"),
          44, kMuted, Text::AlignmentEnum::MiddleCenter, true);
    // The three buttons are 140 apart and 120 tall, which leaves gaps of 20. In the 620 tall panel
    // the first one ends 50 below the title, and the last one ends at -250, 60 above the panel's
    // bottom edge at -310.
    GameObject& training = AddButton(s, menu, "Training", Localized("DemoTraining"), 90, kAccent,
                                     [&manager] { manager.TrainingButtonPressed(); });
    AddButton(s, menu, "Competition", Localized("DemoCompetition"), -50, kGold,
              [&manager] { manager.CompetitionButtonPressed(); });
    AddButton(s, menu, "UnlockAll", Localized("DemoUnlockAll"), -190, kRow,
              [&manager] { manager.UnlockAllButtonPressed(); });
    // The operator menu is inactive when the scene opens; the manager gets its pointer below.
    menu.SetActive(false);

    // The braces fill the parts by position, so this order has to follow the manager's own. It
    // comes last because the prompt, the menu and the training button must exist by then.
    manager.SetParts({s.animator, &best, !mobile, demoType, &menu, &training, &prompt});
}

// Four buttons under the title and its subtitle, a little less tall than the demo's, so that on
// a wide screen they keep clear of the subtitle and of the bottom edge.
constexpr Vector2 kBetatestButton{900, 110};

// The buttons are 130 apart and 110 tall, so the gaps are 20 and the column reaches from 95 above
// the centre to 405 below it. A fifth button or another height needs these positions worked out
// again.
void BuildBetatestMenu(Scene& scene) {
    Screen s = MakeScreen(scene, "BetatestMenu");
    BetatestManager& manager = s.root->AddComponent<BetatestManager>();
    manager.SetAnimator(s.animator);
    Label(Node("Subtitle", *s.root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {-160, 80}),
          Localized("BetatestTitle"), 52, kGold, Text::AlignmentEnum::MiddleCenter, true);
    AddButton(
        s, *s.root, "StartFromTheBeginning", Localized("BetatestStartFromTheBeginning"), 40, kRow,
        [&manager] { manager.StartFromTheBeginningButtonPressed(); }, kBetatestButton);
    GameObject& next = AddButton(
        s, *s.root, "Continue", Localized("PauseContinue"), -90, kAccent,
        [&manager] { manager.ContinueButtonPressed(); }, kBetatestButton);
    AddButton(
        s, *s.root, "UnlockAll", Localized("DemoUnlockAll"), -220, kRow,
        [&manager] { manager.UnlockAllButtonPressed(); }, kBetatestButton);
    AddButton(
        s, *s.root, "CompleteAll", Localized("BetatestCompleteAll"), -350, kGold,
        [&manager] { manager.CompleteAllButtonPressed(); }, kBetatestButton);
    // Continue is second in the column but takes the first selection, so keys and controllers
    // start there and not on the button that starts over.
    s.events->SetFirstSelectedGameObject(&next);
}

}  // namespace

void RegisterDemoScenes(Application& app) {
    // The demo type is asked for inside the lambda, when the scene is built, not at registration.
    // The mobile scene below passes Mobile whatever the build mode says.
    app.RegisterScene(BuildMode::kDemoSceneName,
                      [](Scene& scene) { BuildDemoMenu(scene, BuildMode::DemoType()); });
    app.RegisterScene(BuildMode::kMobileDemoSceneName,
                      [](Scene& scene) { BuildDemoMenu(scene, BuildMode::DemoTypeEnum::Mobile); });
    app.RegisterScene(BuildMode::kBetatestSceneName, &BuildBetatestMenu);
}

}  // namespace game
