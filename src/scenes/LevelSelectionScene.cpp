/*
 * Builds the level selection screen in code: a camera and a canvas, then a screen that holds the
 * content and a fader, then the alerts, and near the end the manager that drives them. The widgets
 * come first because the manager receives them as pointers in one Parts value. The clicks are
 * wired after that, through subscriptions the manager keeps. The animator's tracks address
 * "Content" and "Fader" by name, so those object names and the tracks have to change together.
 */
#include "scenes/LevelSelectionScene.h"

#include <memory>
#include <string>

#include "game/audio/MenuSoundManager.h"
#include "game/flow/GameScenesManager.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "game/ui/LevelSelectionSetup.h"
#include "game/ui/ScrollController.h"
#include "game/ui/ScrollPagination.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuWidgets.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// "MoveUp" starts the content this far below its place and "MoveDown" leaves it there, at y =
// -1200, so both clips share one distance.
constexpr float kMoveDistance = 1200.0f;

// The screen comes in by fading from black or moving up, and leaves by fading out or moving down.
std::shared_ptr<const AnimatorController> ScreenController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("FadeFromBlack").AddTrigger("MoveUp").AddTrigger("FadeOut").AddTrigger("MoveDown");
    c->AddState("Shown", 0.01f);
    // The curve takes start time, start value, end time and end value: the fader goes from alpha 1
    // at 0 s to alpha 0 at 0.3 s, which uncovers the screen.
    c->AddState("FadeFromBlack", 0.3f)
        .AddTrack("FadeFromBlack", "Fader", "alpha", Curve::EaseInOut(0, 1, 0.3f, 0));
    // The second track holds the fader clear during the rise, so this entrance does not depend on
    // the alpha an earlier clip left behind.
    c->AddState("MoveUp", 0.4f)
        .AddTrack("MoveUp", "Content", "anchoredPosition.y", Curve::EaseInOut(0, -kMoveDistance, 0.4f, 0))
        .AddTrack("MoveUp", "Fader", "alpha", Curve::Constant(0, 0.4f, 0));
    // Full black is reached at 0.35 s of a 0.4 s state, so the last 0.05 s are solid black.
    c->AddState("FadeOut", 0.4f).AddTrack("FadeOut", "Fader", "alpha", Curve::EaseInOut(0, 0, 0.35f, 1));
    c->AddState("MoveDown", 0.4f)
        .AddTrack("MoveDown", "Content", "anchoredPosition.y", Curve::EaseInOut(0, 0, 0.4f, -kMoveDistance));
    // Each trigger starts the state of the same name from whatever state is current. A new move
    // therefore needs its name in AddTrigger, in AddState and in this list.
    for (const char* trigger : {"FadeFromBlack", "MoveUp", "FadeOut", "MoveDown"})
        c->AddAnyStateTransition(trigger, {AC::If(trigger)});
    return c;
}

// The one anchor serves as both minimum and maximum, so the button keeps its 112 by 112 size and
// `position` runs from that anchor to the button's centre. `flip` mirrors the icon and not the
// button, which lets one picture serve both paging buttons.
Button& RoundButton(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, const char* art,
                    bool flip = false) {
    RectTransform& rect = Node(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {112, 112});
    Button& button = MakeButton(rect, kPanel);
    RectTransform& icon =
        Node("Icon", rect.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
    Picture(icon, art, kInk);
    if (flip) icon.GetGameObject().GetTransform().SetLocalScale({-1, 1, 1});
    return button;
}

// Ties a button to a manager method. The handler holds the manager by reference, and the manager
// keeps the subscription, so the two belong to the same lifetime. A press while InputOn() is false
// is dropped before the sound, so it stays silent too. Without a sound manager the action still
// runs.
void OnClick(LevelSelectionManager& manager, Button& button, void (LevelSelectionManager::*action)()) {
    manager.KeepSubscription(button.OnClick().Subscribe([&manager, action] {
        if (!manager.InputOn()) return;
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
        (manager.*action)();
    }));
}

}  // namespace

void BuildLevelSelectionScene(Scene&) {
    // A pause that led here left the time stopped; menus run at the normal pace from their first frame.
    Time::SetTimeScale(1.0f);
    MenuWidgets::MenuCamera("LevelSelectionCamera");
    GameObject& root = MenuWidgets::MenuCanvas("LevelSelectionCanvas");

    GameObject& screen = Fill("Screen", root).GetGameObject();
    Animator& animator = screen.AddComponent<Animator>();
    GameObject& content = Fill("Content", screen).GetGameObject();
    CanvasGroup& contentGroup = content.AddComponent<CanvasGroup>();

    // The width of -640 on stretched anchors leaves 320 units free at each side, room for the back
    // button on the left and the count on the right.
    Label(Node("Title", content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-640, 90}),
          Localized("LevelSelectionTitle"), 60, kInk, Text::AlignmentEnum::MiddleCenter, true);

    // The row of panels: the scroll view, its content sized by the manager.
    RectTransform& row = Node("Row", content, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -50}, {0, 800});
    GameObject& r = row.GetGameObject();
    r.AddComponent<Image>().SetColor({0, 0, 0, 0});  // takes the drags between the panels
    ScrollRect& scroll = r.AddComponent<ScrollRect>();
    // The content is as tall as the row, starts with no width and is pinned at its left edge, so
    // it grows to the right when it is given a width.
    RectTransform& levels = Node("Levels", r, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    scroll.SetContent(&levels);
    scroll.SetViewport(&row);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    // Without inertia the row does not coast on after a drag is released.
    scroll.SetInertia(false);
    ScrollController& scrollController = r.AddComponent<ScrollController>();
    scrollController.SetScrollRect(&scroll);
    ScrollPagination& pagination = r.AddComponent<ScrollPagination>();

    Button& back = RoundButton(content, "BackButton", {0, 1}, {96, -86}, "icon_back");
    // Back goes to the world selection; without one there is nowhere to go.
    back.GetGameObject().SetActive(
        Application::Current().HasScene(GameScenesManager::kWorldSelectionSceneName));
    // The paging buttons sit 50 below the middle, as the row does, so they stay level with the
    // panels.
    Button& left = RoundButton(content, "LeftButton", {0, 0.5f}, {96, -50}, "icon_play", true);
    Button& right = RoundButton(content, "RightButton", {1, 0.5f}, {-96, -50}, "icon_play");

    // The count of completed objectives, top right; pressing it explains them.
    const MenuWidgets::CountButton countWidget = MenuWidgets::QuillibarCount(content, {-150, -86}, "quill");
    Button& countButton = countWidget.button;
    QuillibarCountController& count = countWidget.controller;

    // The fader covers everything for the fades from and to black.
    Image& fader = Fill("Fader", screen).GetGameObject().AddComponent<Image>();
    fader.SetColor({0, 0, 0, 1});
    // The fader lies over the whole screen even at alpha 0; as a raycast target it would take the
    // presses meant for the buttons.
    fader.SetRaycastTarget(false);
    // The image stays opaque black and the group's alpha decides how much of it shows. It starts
    // at 0, so the screen is visible until a clip says otherwise.
    fader.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);

    // The alerts hang from the root and not from the screen, so the content's slide does not carry
    // them along.
    GameObject& alerts = Fill("Alerts", root).GetGameObject();
    LevelSelectionManager::Parts parts;
    const std::string ok = Localized("AlertOk");
    const MenuWidgets::AlertLayout layout{
        .cardWidth = 900, .textSize = 36, .buttonWidth = 260, .labelInset = 0};
    parts.quillibarsCountAlert = &MenuWidgets::Alert(
        alerts, "QuillibarsCountAlert", Localized("LevelSelectionCountAlert"), "quill", ok, layout);
    parts.needQuillibarsToUnlockAlert =
        &MenuWidgets::Alert(alerts, "NeedQuillibarsToUnlockAlert", Localized("LevelSelectionNeedQuillsAlert"),
                            "lock_closed", ok, layout);
    parts.simpleUnlockAlert = &MenuWidgets::Alert(
        alerts, "SimpleUnlockAlert", Localized("LevelSelectionSimpleUnlockAlert"), "lock_closed", ok, layout);
    parts.loadFailedAlert = &MenuWidgets::Alert(
        alerts, "LoadFailedAlert", Localized("LevelSelectionLoadFailed"), "icon_close", ok, layout);
    // This has to follow the four assignments above, because each pointer is used here.
    for (SimpleAlertController* alert : {parts.quillibarsCountAlert, parts.needQuillibarsToUnlockAlert,
                                         parts.simpleUnlockAlert, parts.loadFailedAlert})
        alert->SetCovered(&contentGroup);

    GameObject::Create("LevelSelectionSetup").AddComponent<LevelSelectionSetup>();
    GameObject& eventObject = GameObject::Create("EventSystem");
    EventSystem& events = eventObject.AddComponent<EventSystem>();

    GameObject& managerObject = GameObject::Create("LevelSelectionManager", &root);
    managerObject.AddComponent<RectTransform>();
    LevelSelectionManager& manager = managerObject.AddComponent<LevelSelectionManager>();
    events.SetFirstSelectedGameObject(&managerObject);
    parts.container = &levels;
    // Templates are given by name: both names must match what RegisterLevelPanelTemplates
    // registers.
    parts.levelPanelTemplate = "LevelPanel";
    parts.narrowLevelPanelTemplate = "LevelPanelNarrow";
    parts.animator = &animator;
    parts.eventSystem = &eventObject;
    parts.scrollController = &scrollController;
    parts.scrollPagination = &pagination;
    parts.quillibarCountController = &count;
    parts.leftButton = &left.GetGameObject();
    parts.rightButton = &right.GetGameObject();
    // The parts are set before the manager's buttons are subscribed, so no press can reach a
    // manager that lacks them.
    manager.SetParts(parts);
    animator.SetController(ScreenController());
    // This press goes to the count controller and not to the manager, so OnClick does not fit and
    // the sound is played here. `count` refers to the controller itself, so the handler can
    // outlive this function.
    manager.KeepSubscription(countButton.OnClick().Subscribe([&count] {
        if (MenuSoundManager* sounds = MenuSoundManager::Instance()) sounds->PlayButtonClick();
        count.ButtonPressed();
    }));
    OnClick(manager, back, &LevelSelectionManager::BackButtonPressed);
    OnClick(manager, left, &LevelSelectionManager::LeftButtonPressed);
    OnClick(manager, right, &LevelSelectionManager::RightButtonPressed);
}

}  // namespace game
