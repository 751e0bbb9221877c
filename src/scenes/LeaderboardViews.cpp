/*
 * Builds the two leaderboard blocks, one for the level-complete screen and one for a level panel,
 * and the animation of the second. Both builders create the objects first, collect pointers to
 * them in a `Parts` struct, and add the view component with that struct last. Button clicks reach
 * the view through a `Ref` that is checked on each click, and the view keeps the subscriptions.
 * The level-complete block has no animator of its own, since the screen around it fades it in; the
 * panel block carries one, which the view receives disabled.
 */
#include "scenes/LeaderboardViews.h"

#include "game/menus/LevelPanel.h"
#include "game/ui/LeaderBoardButtonEventHandler.h"
#include "game/ui/LevelCompleteLeaderboard.h"
#include "game/ui/LevelPanelLeaderboard.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
namespace Style = InterfaceStyle;
using Align = Text::AlignmentEnum;

// A names or times text: several lines, names from outside shown as they are.
Text& ListText(RectTransform& rect, float size, Color color, Align alignment, bool bold) {
    Text& text = Style::Label(rect, "", size, color, alignment, bold);
    // With rich text on, a name that contains a formatting tag would change how the list is drawn.
    text.SetRichText(false);
    text.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Overflow);
    text.SetVerticalOverflow(Text::VerticalOverflowEnum::Overflow);
    return text;
}

// A small scope button ("Friends" or "Everyone"); hidden by its view at creation.
Button& ScopeButton(GameObject& parent, const char* name, const std::string& caption, Vector2 position) {
    // Anchor and pivot are both the parent's top right corner, so `position` is where the button's
    // own top right corner goes. With x at -210 and -24 and a width of 170, the second button
    // starts at -194, which leaves 16 units between the two.
    RectTransform& rect = Style::Node(name, parent, {1, 1}, {1, 1}, {1, 1}, position, {170, 44});
    Button& button = Style::MakeButton(rect, Style::kRow);
    Style::Label(Style::Fill("Label", rect.GetGameObject()), caption, 22, Style::kInk, Align::MiddleCenter,
                 true);
    return button;
}

}  // namespace

LevelCompleteLeaderboard& BuildLevelCompleteLeaderboard(GameObject& parent, Vector2 position, Vector2 size) {
    // The name is part of the path "Card/Leaderboard" in the level-complete screen's animation;
    // renamed, the block would stay transparent.
    RectTransform& block =
        Style::Node("Leaderboard", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    GameObject& b = block.GetGameObject();
    b.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Image& panel = Style::Panel(Style::Fill("Panel", b), Style::kPanel, Style::Sprites::Get().rounded);
    // Replaces the opaque colour given one line above with the same one at 0.92 alpha, so a little
    // of what lies behind shows through.
    panel.SetColor({Style::kPanel.r, Style::kPanel.g, Style::kPanel.b, 0.92f});
    panel.SetRaycastTarget(false);
    RectTransform& heading = Style::Node("Heading", b, {0, 1}, {1, 1}, {0.5f, 1}, {0, -18}, {-64, 36});
    RectTransform& icon =
        Style::Node("Icon", heading.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {36, 36});
    Style::Picture(icon, "icon_leaderboard", Style::kGold);
    Style::Label(Style::Node("Label", heading.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {50, 0}, {-50, 0}),
                 Style::Localized("LeaderboardTitle"), 28, Style::kMuted, Align::MiddleLeft, true);
    LevelCompleteLeaderboard::Parts parts;
    // The names end a gap before the times' column; a long one ends in an ellipsis.
    RectTransform& names = Style::Node("Names", b, {0, 0}, {1, 1}, {0, 0.5f}, {40, -24}, {-344, -96});
    parts.namesText = &ListText(names, 34, Style::kInk, Align::MiddleLeft, false);
    parts.namesText->SetLineSpacing(1.15f);
    RectTransform& times = Style::Node("Times", b, {1, 0}, {1, 1}, {1, 0.5f}, {-40, -24}, {240, -96});
    parts.timesText = &ListText(times, 34, Style::kInk, Align::MiddleRight, true);
    parts.timesText->SetLineSpacing(1.15f);
    parts.friendsButton =
        &ScopeButton(b, "FriendsButton", Style::Localized("LeaderboardFriends"), {-210, -14});
    parts.everyoneButton =
        &ScopeButton(b, "EveryoneButton", Style::Localized("LeaderboardEveryone"), {-24, -14});
    // The view takes the parts at construction, so every pointer has to be set above this line.
    LevelCompleteLeaderboard& view = b.AddComponent<LevelCompleteLeaderboard>(parts);
    Ref<LevelCompleteLeaderboard> ref(view);
    view.KeepSubscription(parts.friendsButton->OnClick().Subscribe([ref] {
        if (auto* v = ref.Get()) v->FriendsButtonPressed();
    }));
    view.KeepSubscription(parts.everyoneButton->OnClick().Subscribe([ref] {
        if (auto* v = ref.Get()) v->EveryoneButtonPressed();
    }));
    return view;
}

std::shared_ptr<const AnimatorController> LevelPanelLeaderboardController() {
    using AC = AnimatorController;
    using Curve = AnimationCurve;
    const float show = kLevelPanelLeaderboardShowSeconds;
    auto c = std::make_shared<AnimatorController>();
    // The names come from the view's constants, so the view and the transitions below cannot drift
    // apart.
    c->AddBool(LevelPanelLeaderboard::kLoadingParameter).AddBool(LevelPanelLeaderboard::kShowParameter);
    c->AddState("Idle", 0.01f)
        .AddTrack("Idle", "Content", "alpha", Curve::Constant(0, 0.01f, 0))
        .AddTrack("Idle", "Loading", "alpha", Curve::Constant(0, 0.01f, 0));
    // The ring's alpha runs from 0.35 to 1, not from 0, so it is visible from the start of the
    // state.
    c->AddState("Loading", 0.8f, true)
        .AddTrack("Loading", "Loading", "alpha", Curve::EaseInOut(0, 0.35f, 0.8f, 1.0f))
        .AddTrack("Loading", "Content", "alpha", Curve::Constant(0, 0.8f, 0));
    // The finish event sits at the very end of the state, the moment the content reaches full
    // alpha. Both use `show`, so a changed duration moves them together.
    c->AddState("Shown", show)
        .AddTrack("Shown", "Content", "alpha", Curve::EaseInOut(0, 0, show, 1))
        .AddTrack("Shown", "Loading", "alpha", Curve::Constant(0, show, 0))
        .AddEvent("Shown", show, LevelPanelLeaderboard::kShowFinishedEvent);
    const char* loading = LevelPanelLeaderboard::kLoadingParameter;
    const char* shown = LevelPanelLeaderboard::kShowParameter;
    c->AddTransition("Idle", "Loading", {AC::If(loading)});
    c->AddTransition("Shown", "Loading", {AC::If(loading)});
    // When loading is off and show is on, this transition and the next both match, and the one to
    // "Shown" is added first. "Idle" has the same way to "Shown", for results that need no
    // loading. "Shown" is left only for "Loading", so the content stays until a new load begins.
    c->AddTransition("Loading", "Shown", {AC::If(shown), AC::IfNot(loading)});
    c->AddTransition("Loading", "Idle", {AC::IfNot(loading)});
    c->AddTransition("Idle", "Shown", {AC::If(shown), AC::IfNot(loading)});
    return c;
}

LevelPanelLeaderboard& BuildLevelPanelLeaderboard(GameObject& slot) {
    // A slot that already has a rect keeps its placement; only a bare one is stretched over its
    // parent.
    if (!slot.GetComponent<RectTransform>()) slot.AddComponent<RectTransform>().Stretch();
    LevelPanelLeaderboard::Parts parts;
    // The slot's own group goes to the view, separate from the groups of "Content" and "Loading"
    // that the animation writes, so an alpha for the whole block does not compete with the tracks.
    parts.canvasGroup = &slot.AddComponent<CanvasGroup>();
    // The names, clipped before the times column, the times, and the button on the right.
    RectTransform& content = Style::Node("Content", slot, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-38, 0}, {-76, 0});
    content.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // The mask ends 114 units before the content's right edge and the times begin at 112, so a
    // long name is cut before it touches a time.
    RectTransform& mask =
        Style::Node("NamesMask", content.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {8, 0}, {-122, -4});
    mask.GetGameObject().AddComponent<RectMask2D>();
    RectTransform& names = Style::Fill("Names", mask.GetGameObject());
    parts.namesText = &ListText(names, 20, Style::kInk, Align::MiddleLeft, false);
    RectTransform& times =
        Style::Node("Times", content.GetGameObject(), {1, 0}, {1, 1}, {1, 0.5f}, {-4, 0}, {108, -4});
    parts.timesText = &ListText(times, 20, Style::kInk, Align::MiddleRight, true);

    // The shift of -38 is the content's, so the ring is centred on the texts and not on the whole
    // slot.
    RectTransform& loadingRect =
        Style::Node("Loading", slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-38, 0}, {40, 40});
    loadingRect.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Image& ring = loadingRect.GetGameObject().AddComponent<Image>();
    ring.SetSprite(ShapeSprites::Ring(40, 7));
    ring.SetColor(Style::kMuted);
    ring.SetRaycastTarget(false);

    RectTransform& buttonRect =
        Style::Node("LeaderboardButton", slot, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {64, 64});
    Button& button = Style::MakeButton(buttonRect, Style::kRow);
    // Directional navigation skips this button; controller moves are left to the handler added
    // below.
    button.SetNavigation(Selectable::NavigationEnum::None);
    buttonRect.GetGameObject().AddComponent<LeaderBoardButtonEventHandler>();
    Style::Picture(Style::Fill("Icon", buttonRect.GetGameObject(), 14), "icon_leaderboard", Style::kGold);

    parts.friendsButton =
        &ScopeButton(slot, "FriendsButton", Style::Localized("LeaderboardFriends"), {-200, 48});
    parts.everyoneButton =
        &ScopeButton(slot, "EveryoneButton", Style::Localized("LeaderboardEveryone"), {-14, 48});
    Animator& animator = slot.AddComponent<Animator>();
    animator.SetController(LevelPanelLeaderboardController());
    animator.SetEnabled(false);
    parts.animator = &animator;
    LevelPanelLeaderboard& view = slot.AddComponent<LevelPanelLeaderboard>(parts);
    Ref<LevelPanelLeaderboard> ref(view);
    view.KeepSubscription(button.OnClick().Subscribe([ref] {
        if (auto* v = ref.Get()) v->LeaderboardButtonPressed();
    }));
    view.KeepSubscription(parts.friendsButton->OnClick().Subscribe([ref] {
        if (auto* v = ref.Get()) v->FriendsButtonPressed();
    }));
    view.KeepSubscription(parts.everyoneButton->OnClick().Subscribe([ref] {
        if (auto* v = ref.Get()) v->EveryoneButtonPressed();
    }));
    return view;
}

void RegisterLevelPanelLeaderboards() {
    // The lambda is only stored here and runs when a panel builds its block. The panel's callback
    // is subscribed to the view's event, and the view keeps that subscription.
    LevelPanel::SetLeaderboardBuilder([](GameObject& slot, std::function<void()> buttonPressed) {
        LevelPanelLeaderboard& view = BuildLevelPanelLeaderboard(slot);
        view.KeepSubscription(view.LeaderboardButtonPressedEvent.Subscribe(std::move(buttonPressed)));
        Ref<LevelPanelLeaderboard> ref(view);
        LevelPanelLeaderboardBlock block;
        // The panel gets plain functions, not the view. Each looks the view up through the `Ref`
        // when called and does nothing if it is gone.
        block.load = [ref](const std::string& leaderboardId, bool onlyFromCache) {
            if (LevelPanelLeaderboard* v = ref.Get()) v->LoadLeaderboardData(leaderboardId, onlyFromCache);
        };
        block.setAlpha = [ref](float alpha) {
            if (LevelPanelLeaderboard* v = ref.Get()) v->SetAlpha(alpha);
        };
        return block;
    });
}

}  // namespace game
