/*
 * Builds the pause menu as a template registered by name. BuildPauseMenu turns the root object it
 * is given into a canvas with an animator, a dimming image and a panel of objective cards, a
 * tutorial note and three buttons, then hands the parts to PauseMenuManager. MenuController
 * supplies the animation, and its tracks address nodes by their path from the root, such as
 * Panel/Objectives. The names, nesting and CanvasGroups made by the builder must therefore stay in
 * step with those paths.
 */
#include "scenes/PauseMenuTemplate.h"

#include "game/flow/PauseManager.h"
#include "game/ui/PauseMenuManager.h"
#include "game/ui/PauseObjective.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

constexpr int kMenuSortOrder = 20;
constexpr float kShowSeconds = 0.25f;
constexpr float kPanelDrop = 60.0f;       // the panel rises into place as it appears
// With 300 unit buttons this leaves gaps of 40. The outer edges lie 340 + 150 = 490 from the
// centre, which is 40 inside the edge of the 1060 unit panel.
constexpr float kColumnSpacing = 340.0f;  // between the centres of the cards and of the buttons
constexpr float kButtonWidth = 300.0f;
// The icon covers 28 to 78, so the caption starts 14 units after it.
constexpr float kCaptionLeft = 92.0f;  // the icon sits on the button's left
constexpr float kCaptionRight = 20.0f;

// "ShowMenu" fades the menu in while its panel rises, and out again; the clip that ends each
// chain carries an event. A second layer shows the tutorial note instead of the objectives.
AnimatorController MenuController() {
    using Mode = AnimatorController::ConditionModeEnum;
    AnimatorController c;
    // ShowMenu is a flag that keeps its value, so setting it to the same value again changes
    // nothing. Tutorial is a trigger, fired once to switch the panel's content.
    c.AddBool("ShowMenu", false).AddTrigger("Tutorial");
    c.AddState("Hidden", kShowSeconds).AddState("Shown", kShowSeconds);
    c.AddTrack("Shown", "", "alpha", AnimationCurve::Linear(0, 0, kShowSeconds, 1));
    c.AddTrack("Shown", "Panel", "anchoredPosition.y",
               AnimationCurve::EaseInOut(0, -kPanelDrop, kShowSeconds, 0));
    // Mirrors the show clip, starting from the values that clip ends on.
    c.AddTrack("Hidden", "", "alpha", AnimationCurve::Linear(0, 1, kShowSeconds, 0));
    c.AddTrack("Hidden", "Panel", "anchoredPosition.y",
               AnimationCurve::EaseInOut(0, 0, kShowSeconds, -kPanelDrop));
    // Placed at the very end of each clip, so they report a finished fade and not its beginning.
    c.AddEvent("Shown", kShowSeconds, "PauseMenuDidShow")
        .AddEvent("Hidden", kShowSeconds, "PauseMenuDidHide");
    c.AddTransition("Hidden", "Shown", {{"ShowMenu", Mode::If}});
    c.AddTransition("Shown", "Hidden", {{"ShowMenu", Mode::IfNot}});

    // The trailing 1 in the calls below puts states, tracks and the transition in this layer. It
    // plays alongside the first one, and the two never write the same value: the first drives the
    // root's alpha and the panel's position, this one the alpha of two nodes inside the panel.
    c.AddLayer("Tutorial");
    c.AddState("Objectives", 0.01f, false, 1.0f, 1).AddState("TutorialNote", kShowSeconds, false, 1.0f, 1);
    // Each state sets the alpha of both nodes, so neither keeps a value left by the other state.
    // The objectives vanish at once while the note fades in, because the two occupy the same
    // place.
    c.AddTrack("Objectives", "Panel/Objectives", "alpha", AnimationCurve::Constant(0, 0.01f, 1), 1);
    c.AddTrack("Objectives", "Panel/TutorialNote", "alpha", AnimationCurve::Constant(0, 0.01f, 0), 1);
    c.AddTrack("TutorialNote", "Panel/Objectives", "alpha", AnimationCurve::Constant(0, kShowSeconds, 0), 1);
    c.AddTrack("TutorialNote", "Panel/TutorialNote", "alpha", AnimationCurve::Linear(0, 0, kShowSeconds, 1),
               1);
    // One way only: once the note is shown, no transition brings the objectives back in this menu.
    c.AddTransition("Objectives", "TutorialNote", {{"Tutorial", Mode::If}}, 1);
    return c;
}

// The detail text, the check and the lock share the foot of the card and would cover one another
// if shown together. The text starts empty and both pictures start disabled, so a new card shows
// only its icon and label until PauseObjective changes it.
PauseObjective& ObjectiveCard(GameObject& parent, const char* name, float x, const char* art,
                              const std::string& label) {
    RectTransform& card = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {300, 250});
    Panel(card, kRow, Sprites::Get().rounded).SetRaycastTarget(false);
    GameObject& c = card.GetGameObject();
    Picture(Node("Icon", c, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {84, 84}), art, Color::White());
    RectTransform& labelRect = Node("Label", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {-24, 64});
    Label(labelRect, label, 26, kMuted, Text::AlignmentEnum::MiddleCenter);
    RectTransform& detailRect = Node("Detail", c, {0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {-24, 60});
    Text& detail = Label(detailRect, "", 44, kInk, Text::AlignmentEnum::MiddleCenter, true);
    Image& check =
        Picture(Node("Check", c, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 16}, {62, 62}), "icon_check", kGreen);
    check.SetEnabled(false);
    Image& lock = Picture(Node("Lock", c, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 14}, {64, 64}), "lock_closed",
                          Color::White());
    lock.SetEnabled(false);
    PauseObjective& objective = c.AddComponent<PauseObjective>();
    objective.SetParts(&check, &detail, &lock);
    return objective;
}

Button& MenuButton(GameObject& parent, const char* name, float x, const char* art, const std::string& caption,
                   Color color, Color ink) {
    RectTransform& rect = Node(name, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 44}, {kButtonWidth, 104});
    Button& button = MakeButton(rect, color);
    Picture(Node("Icon", rect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {28, 0}, {50, 50}), art, ink);
    RectTransform& labelRect = Fill("Label", rect.GetGameObject());
    // Leaves 300 - 92 - 20 = 188 units for the caption. The width given to FitOnOneLine comes from
    // the same constants, so the two agree when a constant changes.
    labelRect.SetOffsetMin({kCaptionLeft, 0});
    labelRect.SetOffsetMax({-kCaptionRight, 0});
    // A long caption is drawn smaller rather than broken.
    FitOnOneLine(Label(labelRect, caption, 32, ink, Text::AlignmentEnum::MiddleCenter, true),
                 kButtonWidth - kCaptionLeft - kCaptionRight, 24);
    return button;
}

void BuildPauseMenu(GameObject& root) {
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(kMenuSortOrder);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    // Transparent from the start, so the menu is not seen before the animator has set its alpha.
    group.SetAlpha(0.0f);
    Animator& animator = root.AddComponent<Animator>();
    // Runs on real time. On scaled time, a game paused with a time scale of 0 would freeze the
    // fade, and the events at the ends of the clips would not come.
    animator.SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    animator.SetController(MenuController());

    // The dimmed level behind the menu takes the taps that miss the panel.
    Fill("Dim", root).GetGameObject().AddComponent<Image>().SetColor({0.02f, 0.03f, 0.07f, 0.62f});

    RectTransform& panelRect =
        Node("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1060, 650});
    Panel(panelRect, kPanel, Sprites::Get().rounded);
    GameObject& panel = panelRect.GetGameObject();
    // Measured down from the panel's top, the title covers 36 to 120, the level name 122 to 170
    // and the cards 196 to 446. The buttons start at 650 - 44 - 104 = 502.
    Label(Node("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-80, 84}), Localized("Paused"), 64, kInk,
          Text::AlignmentEnum::MiddleCenter, true);
    Text& levelName = Label(Node("LevelName", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -122}, {-80, 48}), "", 32,
                            kAccent, Text::AlignmentEnum::MiddleCenter);

    // 980 wide, exactly the span from the left edge of the first card to the right edge of the
    // last: 2 x 340 + 300.
    RectTransform& objectivesRect =
        Node("Objectives", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -196}, {980, 250});
    // Needed by the second layer, which fades the three cards together through this group.
    objectivesRect.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& objectives = objectivesRect.GetGameObject();
    // The cards stand in the columns of the buttons below them.
    PauseObjective& coins =
        ObjectiveCard(objectives, "Coins", -kColumnSpacing, "coin", Localized("ObjectiveCoins"));
    PauseObjective& crystals =
        ObjectiveCard(objectives, "Crystals", 0, "crystal", Localized("ObjectiveCrystals"));
    PauseObjective& noSwitch = ObjectiveCard(objectives, "NoColorSwitch", kColumnSpacing, "quill",
                                             Localized("ObjectiveNoColorSwitch"));
    // Takes the same strip of the panel as the cards, and starts at alpha 0 so that it does not
    // lie over them.
    RectTransform& noteRect =
        Node("TutorialNote", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -196}, {900, 250});
    noteRect.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Label(noteRect, Localized("PauseTutorialNote"), 38, kInk, Text::AlignmentEnum::MiddleCenter);

    Button& home =
        MenuButton(panel, "HomeButton", -kColumnSpacing, "icon_home", Localized("PauseHome"), kRow, kInk);
    Button& restart =
        MenuButton(panel, "RestartButton", 0, "icon_restart", Localized("PauseRestart"), kRow, kInk);
    Button& resume = MenuButton(panel, "ContinueButton", kColumnSpacing, "icon_play",
                                Localized("PauseContinue"), kAccent, kBackground);

    // Comes last because it needs pointers to parts that must exist by then. They are plain
    // pointers into this same menu and do not keep the parts alive.
    PauseMenuManager& manager = root.AddComponent<PauseMenuManager>();
    PauseMenuManager::Parts parts;
    parts.animator = &animator;
    // The manager gets the cards by index alone, so this order of coins, crystals and no colour
    // switch has to be kept.
    parts.objectives[0] = &coins;
    parts.objectives[1] = &crystals;
    parts.objectives[2] = &noSwitch;
    parts.homeButton = &home;
    parts.restartButton = &restart;
    parts.continueButton = &resume;
    parts.canvas = &canvas;
    parts.group = &group;
    parts.levelName = &levelName;
    manager.SetParts(parts);
}

}  // namespace

void RegisterPauseMenuTemplate(Templates& templates) {
    // Stores only the function; nothing of the menu is built at this point. The name comes from
    // PauseManager, so both sides use one constant.
    templates.Register(PauseManager::kPauseMenuTemplateName, &BuildPauseMenu);
}

}  // namespace game
