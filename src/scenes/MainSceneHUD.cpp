/*
 * Builds the display over the running level: a bar with the pause button, the clock and two boost
 * rows, and apart from it a ring for the countdown after a pause. One animator shows or hides the
 * bar as a whole through the "HideAll" flag, and its tracks find the bar by the name "Bar". Most
 * of the widgets go to the HUDManager in a single SetParts call, while each boost row has an
 * indicator component that receives the runner's boost directly.
 */
#include "scenes/MainSceneHUD.h"

#include "game/flow/HUDManager.h"
#include "game/flow/HUDTopBar.h"
#include "game/ui/SkateIndicator.h"
#include "game/ui/SlowMotionIndicator.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Slider.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;

// Canvases with a lower sort order are drawn beneath the HUD.
constexpr int kHUDSortOrder = 10;
constexpr float kMargin = 40.0f;
constexpr float kHideSeconds = 0.25f;
// The clock and the pause button end 40 + 112 = 152 units below the top edge, so a rise of 180
// clears them. The boost rows lie lower and depend on the fade to vanish.
constexpr float kHiddenRise = 180.0f;  // the bar slides up out of sight
constexpr Color kBarPanel{kPanel.r, kPanel.g, kPanel.b, 0.86f};
// The boost rows under the clock: the name on the left, the draining bar on the right.
constexpr float kRowWidth = 360.0f;
constexpr float kRowInset = 26.0f;
constexpr float kBoostBarWidth = 110.0f;
constexpr float kLabelGap = 14.0f;
constexpr float kLabelSize = 26.0f;
constexpr float kSmallestLabelSize = 18.0f;
constexpr Color kCountdownShade{kPanel.r, kPanel.g, kPanel.b, 0.7f};

// The bar fades and slides out when "HideAll" is set and comes back when it is cleared; each
// clip ends with an event.
AnimatorController HUDController() {
    AnimatorController c;
    // The flag starts cleared, and "Hidden" leads back to "Shown" while it is, so the bar settles
    // in view without a call.
    c.AddBool("HideAll", false);
    c.AddState("Shown", kHideSeconds).AddState("Hidden", kHideSeconds);
    c.AddTrack("Shown", "Bar", "alpha", AnimationCurve::Linear(0, 0, kHideSeconds, 1));
    c.AddTrack("Shown", "Bar", "anchoredPosition.y",
               AnimationCurve::EaseInOut(0, kHiddenRise, kHideSeconds, 0));
    c.AddTrack("Hidden", "Bar", "alpha", AnimationCurve::Linear(0, 1, kHideSeconds, 0));
    c.AddTrack("Hidden", "Bar", "anchoredPosition.y",
               AnimationCurve::EaseInOut(0, 0, kHideSeconds, kHiddenRise));
    // The events sit at 0.25 s, where the curves end, so they report that the bar is fully in or
    // out and not that it has begun to move.
    c.AddEvent("Shown", kHideSeconds, "HUDDidShow").AddEvent("Hidden", kHideSeconds, "HUDDidHide");
    c.AddTransition("Shown", "Hidden", {{"HideAll", AnimatorController::ConditionModeEnum::If}});
    c.AddTransition("Hidden", "Shown", {{"HideAll", AnimatorController::ConditionModeEnum::IfNot}});
    return c;
}

// A stopwatch drawn from shapes: a ring, its hand and the crown on top.
GameObject& ClockIcon(GameObject& parent) {
    RectTransform& icon = Node("ClockIcon", parent, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {30, -3}, {52, 52});
    Image& ring = icon.GetGameObject().AddComponent<Image>();
    ring.SetSprite(ShapeSprites::Ring(52, 7));
    ring.SetColor(kAccent);
    ring.SetRaycastTarget(false);
    // The pivot is at the hand's lower end, near the ring's middle, so a rotation would swing it
    // like a real hand. It reaches 18 - 2 = 16 units up, inside the ring's radius of 26.
    RectTransform& hand =
        Node("Hand", icon.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, -2}, {6, 18});
    Panel(hand, kInk, Sprites::Get().disc).SetRaycastTarget(false);
    RectTransform& crown =
        Node("Crown", icon.GetGameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 1}, {16, 8});
    Panel(crown, kAccent, Sprites::Get().disc).SetRaycastTarget(false);
    return icon.GetGameObject();
}

// The icon ends at 30 + 52 = 82 and the time's area starts at 100, so the digits keep clear of it.
// The text here is what shows until something else is written to the label.
HUDTopBar& Clock(GameObject& bar) {
    RectTransform& panel = Node("Clock", bar, {1, 1}, {1, 1}, {1, 1}, {-kMargin, -kMargin}, {360, 112});
    Panel(panel, kBarPanel, Sprites::Get().pill).SetRaycastTarget(false);
    GameObject& icon = ClockIcon(panel.GetGameObject());
    RectTransform& timeRect = Fill("Time", panel.GetGameObject());
    timeRect.SetOffsetMin({100, 0});
    timeRect.SetOffsetMax({-30, 0});
    Text& time = Label(timeRect, "00.00", 60, kInk, Text::AlignmentEnum::MiddleRight, true);
    HUDTopBar& topBar = panel.GetGameObject().AddComponent<HUDTopBar>();
    topBar.SetParts(&time, &icon);
    return topBar;
}

Button& PauseButton(GameObject& bar) {
    RectTransform& rect = Node("PauseButton", bar, {0, 1}, {0, 1}, {0, 1}, {kMargin, -kMargin}, {112, 112});
    Button& button = MakeButton(rect, kBarPanel);
    // Without navigation, a keyboard or controller cannot move the selection onto this button
    // during play.
    button.SetNavigation(Selectable::NavigationEnum::None);
    Picture(Node("Icon", rect.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}),
            "icon_pause", kInk);
    return button;
}

// A draining bar under the clock with the boost's name; hidden until the boost starts.
template <typename Indicator>
void BoostIndicatorRow(GameObject& bar, const char* name, const std::string& label, Color color, float top,
                       SpeedUpPickupPlayerBoost* boost) {
    // `top` is the distance from the bar's top edge to the row. The indicator sits on the row and
    // the visible parts in the child "Main", so the indicator can keep running even when that
    // child is switched off. A type used as Indicator needs a SetParts that accepts boost, group,
    // slider and main object in this order.
    RectTransform& row = Node(name, bar, {1, 1}, {1, 1}, {1, 1}, {-kMargin, -top}, {kRowWidth, 64});
    CanvasGroup& group = row.GetGameObject().AddComponent<CanvasGroup>();
    RectTransform& mainRect = Fill("Main", row.GetGameObject());
    GameObject& main = mainRect.GetGameObject();
    Panel(mainRect, kBarPanel, Sprites::Get().pill).SetRaycastTarget(false);
    RectTransform& labelRect = Fill("Label", main);
    labelRect.SetOffsetMin({kRowInset, 0});
    // The right inset is 26 + 110 + 14 = 150, which leaves 360 - 26 - 150 = 184 for the label.
    // FitOnOneLine below is given the same 184, so the two sums must change together.
    labelRect.SetOffsetMax({-(kRowInset + kBoostBarWidth + kLabelGap), 0});
    // A long name is drawn smaller rather than broken.
    FitOnOneLine(Label(labelRect, label, kLabelSize, kInk, Text::AlignmentEnum::MiddleLeft, true),
                 kRowWidth - 2 * kRowInset - kBoostBarWidth - kLabelGap, kSmallestLabelSize);

    RectTransform& sliderRect =
        Node("Bar", main, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-kRowInset, 0}, {kBoostBarWidth, 16});
    Slider& slider = sliderRect.GetGameObject().AddComponent<Slider>();
    // The slider serves as a display: it takes no input, shows no state colours and is skipped by
    // navigation.
    slider.SetInteractable(false);
    slider.SetTransition(Selectable::TransitionEnum::None);
    slider.SetNavigation(Selectable::NavigationEnum::None);
    Panel(Fill("Track", sliderRect.GetGameObject()), kRow, Sprites::Get().pill).SetRaycastTarget(false);
    // The fill has no width of its own; the slider sizes it from its value. It is created after
    // the track so that it is drawn over it.
    RectTransform& fill = Node("Fill", sliderRect.GetGameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Panel(fill, color, Sprites::Get().pill).SetRaycastTarget(false);
    slider.SetFillRect(&fill);
    // The bar starts full, and setting it this way raises no change event.
    slider.SetValueWithoutNotify(1.0f);

    Indicator& indicator = row.GetGameObject().AddComponent<Indicator>();
    indicator.SetParts({boost, &group, &slider, &main});
}

}  // namespace

void BuildHUD(Scene& scene, HUDManager& hud, SpeedUpPickupPlayerBoost* boost) {
    GameObject& root = scene.CreateObject("HUD");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(kHUDSortOrder);
    Animator& animator = root.AddComponent<Animator>();
    // Unscaled time lets the bar slide and fade even while a pause holds the game's time at zero.
    animator.SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    animator.SetController(HUDController());

    RectTransform& barRect = Fill("Bar", root);
    CanvasGroup& barGroup = barRect.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& bar = barRect.GetGameObject();
    Button& pauseButton = PauseButton(bar);
    HUDTopBar& topBar = Clock(bar);
    // The first row starts at 40 + 128 = 168, 16 below the clock, and ends at 232; the second
    // starts at 244. The places are fixed, so neither row moves when the other is hidden.
    BoostIndicatorRow<SkateIndicator>(bar, "SkateIndicator", Localized("HUDSkateBoost"), kGold, kMargin + 128,
                                      boost);
    BoostIndicatorRow<SlowMotionIndicator>(bar, "SlowMotionIndicator", Localized("HUDSlowTimeBoost"), kAccent,
                                           kMargin + 204, boost);

    // The pale ring reads over the brightest sky on a dark disc of its own.
    RectTransform& shadeRect =
        Node("PauseResumeShade", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 320});
    // The shade and the ring belong to the root and not to the bar, so they can show while the bar
    // is hidden. The shade is created first to lie under the ring, and at 320 against 280 it
    // extends 20 units beyond it all round.
    Image& shade = Panel(shadeRect, kCountdownShade, Sprites::Get().disc);
    shade.SetRaycastTarget(false);
    RectTransform& countdownRect =
        Node("PauseResume", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 280});
    Image& countdown = Picture(countdownRect, "ring_fill", Color::White());
    // A filled image draws just the share set by its fill amount, so the ring can run round as a
    // countdown with a single picture.
    countdown.SetType(Image::TypeEnum::Filled);
    countdown.SetFillMethod(Image::FillMethodEnum::Radial360);
    countdown.SetFillOrigin(2);

    EventSystem& events = scene.CreateObject("EventSystem").AddComponent<EventSystem>();
    // The values are matched by position. The countdown and the shade are both images, so swapping
    // them would still compile.
    hud.SetParts({&animator, &topBar, &countdown, &events, &pauseButton, &barGroup, &shade});
}

}  // namespace game
