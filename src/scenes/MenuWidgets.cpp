/*
 * Builds pieces that several menu screens share: a pop-up alert, a count on a button, a camera and
 * a canvas, along with two helpers for labels. Alert and QuillibarCount lay out their nodes, give
 * an Animator a controller made for that one widget, and pass the animator to a game component on
 * the same object. CentreIconAndLabel only attaches a component, which does the measuring in its
 * Start. The controllers address nodes by path, with an empty path for the widget's root, so node
 * names must match the tracks.
 */
#include "scenes/MenuWidgets.h"

#include <algorithm>

#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game::MenuWidgets {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// Every clip that ends a show or a hide carries its end event.
std::shared_ptr<const AnimatorController> AlertController() {
    // Off is a state apart from Hidden because the hide clip begins at alpha 1: an alert resting
    // there from the start would flash. Nothing leads back to Off; after the first show the alert
    // moves between Shown and Hidden as the Show flag changes.
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Show");
    c->AddState("Off", 0.01f).AddTrack("Off", "", "alpha", Curve::Constant(0, 0.01f, 0));
    // The event names are plain strings, so a receiver has to use them exactly as they are spelled
    // here.
    c->AddState("Shown", kAlertClipSeconds)
        .AddTrack("Shown", "", "alpha", Curve::EaseInOut(0, 0, kAlertClipSeconds, 1))
        .AddTrack("Shown", "Card", "anchoredPosition.y", Curve::EaseInOut(0, -50, kAlertClipSeconds, 0))
        .AddEvent("Shown", kAlertClipSeconds, "ShowAlerAnimationFinished");
    // Only the alpha changes on the way out; the card stays in place, and the next Shown starts it
    // from -50 again.
    c->AddState("Hidden", kAlertClipSeconds)
        .AddTrack("Hidden", "", "alpha", Curve::EaseInOut(0, 1, kAlertClipSeconds, 0))
        .AddEvent("Hidden", kAlertClipSeconds, "HideAlertAnimationFinished");
    c->AddTransition("Off", "Shown", {AC::If("Show")});
    c->AddTransition("Hidden", "Shown", {AC::If("Show")});
    c->AddTransition("Shown", "Hidden", {AC::IfNot("Show")});
    return c;
}

std::shared_ptr<const AnimatorController> CountController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("ShowCountChange");
    c->AddState("Idle", 0.01f);
    // Jumps to 1.35 times the size and eases back to 1. No transition returns to Idle, but since
    // the clip ends at normal size, resting in Pop looks the same.
    c->AddState("Pop", 0.35f)
        .AddTrack("Pop", "", "localScale.x", Curve::EaseInOut(0, 1.35f, 0.35f, 1))
        .AddTrack("Pop", "", "localScale.y", Curve::EaseInOut(0, 1.35f, 0.35f, 1));
    c->AddAnyStateTransition("Pop", {AC::If("ShowCountChange")}, true);
    return c;
}

// See `CentreIconAndLabel`.
class IconBesideLabel : public Component {
public:
    void Set(RectTransform* icon, Text* label, float gap) {
        _icon = icon;
        _label = label;
        _gap = gap;
    }
    // Works at Start, not when the widget is built, so that the label has its final text to
    // measure. If the icon, the label or its rectangle is gone, the layout stays as built.
    void Start() override {
        RectTransform* icon = _icon.Get();
        Text* label = _label.Get();
        RectTransform* labelRect = label ? label->GetGameObject().GetComponent<RectTransform>() : nullptr;
        if (!icon || !labelRect) return;
        // Read before the anchors change below, because a stretched label gets its width from
        // them.
        const float room = labelRect->GetRect().width;
        // A text wider than its room counts as the room's width. With room 300, text 120, icon 40
        // and gap 10 the group is 170 wide: left is -85, the icon's centre goes to -65 and the
        // label starts at -35, so the group ends at 85.
        const float width = std::min(label->PreferredWidth(), room);
        const float iconWidth = icon->SizeDelta().x;
        const float left = -(iconWidth + _gap + width) * 0.5f;
        // Here and for the label only the x values change; each y is read back and kept, so the
        // vertical layout stays as built.
        icon->SetAnchors({0.5f, icon->AnchorMin().y}, {0.5f, icon->AnchorMax().y});
        icon->SetPivot({0.5f, icon->Pivot().y});
        icon->SetAnchoredPosition({left + iconWidth * 0.5f, icon->AnchoredPosition().y});
        labelRect->SetAnchors({0.5f, labelRect->AnchorMin().y}, {0.5f, labelRect->AnchorMax().y});
        labelRect->SetPivot({0, labelRect->Pivot().y});
        // With both anchors at one point the width no longer follows the parent, so the measured
        // room is set again as a fixed width.
        labelRect->SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Horizontal, room);
        labelRect->SetAnchoredPosition({left + iconWidth + _gap, labelRect->AnchoredPosition().y});
        // The rectangle is usually wider than the text, so the text must begin at its left edge to
        // sit right after the gap.
        label->SetAlignment(Text::AlignmentEnum::MiddleLeft);
    }

private:
    Ref<RectTransform> _icon;
    Ref<Text> _label;
    float _gap = 0;
};

}  // namespace

void CentreIconAndLabel(RectTransform& icon, Text& label, float gap) {
    icon.GetGameObject().AddComponent<IconBesideLabel>().Set(&icon, &label, gap);
}

// Works on the pattern before the numbers are filled in, while the braces still mark them. In "{0}
// of {1} quills found" the first three spaces become no-break spaces, and the one before "found"
// stays a place to wrap. Letters of several UTF-8 bytes pass through whole, as none of their bytes
// equals a space or a brace.
std::string KeepNumbersWithWords(std::string_view pattern) {
    static constexpr std::string_view kNoBreakSpace = "\u00A0";
    std::string kept;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool beforeSlot = i + 1 < pattern.size() && pattern[i + 1] == '{';
        const bool afterSlot = i > 0 && pattern[i - 1] == '}';
        if (pattern[i] == ' ' && (beforeSlot || afterSlot))
            kept += kNoBreakSpace;
        else
            kept += pattern[i];
    }
    return kept;
}

SimpleAlertController& Alert(GameObject& parent, const char* name, const std::string& message,
                             std::string_view art, const std::string& buttonLabel, AlertLayout layout) {
    RectTransform& root = Fill(name, parent);
    GameObject& a = root.GetGameObject();
    a.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    // The dimmed screen behind the card takes the taps that miss it.
    a.AddComponent<Image>().SetColor({0.02f, 0.03f, 0.07f, 0.7f});
    RectTransform& card =
        Node("Card", a, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {layout.cardWidth, 470});
    Panel(card, kPanel, Sprites::Get().rounded);
    GameObject& c = card.GetGameObject();
    Picture(Node("Icon", c, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -34}, {96, 96}), art, Color::White());
    // On the 470 unit card the message box is 220 high and begins 145 above the bottom edge, clear
    // of the button, whose top is at 132.
    Label(Node("Message", c, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 20}, {-90, -250}), message, layout.textSize,
          kInk, Text::AlignmentEnum::MiddleCenter);
    RectTransform& okRect =
        Node("OkButton", c, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {layout.buttonWidth, 92});
    Button& ok = MakeButton(okRect, kAccent);
    Label(Fill("Label", okRect.GetGameObject(), layout.labelInset), buttonLabel, layout.textSize, kBackground,
          Text::AlignmentEnum::MiddleCenter, true);
    Animator& animator = a.AddComponent<Animator>();
    animator.SetController(AlertController());
    SimpleAlertController& alert = a.AddComponent<SimpleAlertController>();
    // Passes the same constant that times the clips, so the length the alert is told and the
    // length played stay equal.
    alert.Set(&animator, &ok, kAlertClipSeconds);
    // Alpha 0 alone would leave the full-screen image catching taps; an inactive object takes
    // none.
    a.SetActive(false);
    return alert;
}

// Anchored to the parent's top right corner by its own centre, so a position inside the parent has
// negative x and y.
CountButton QuillibarCount(GameObject& parent, Vector2 position, std::string_view quillArt) {
    RectTransform& rect = Node("QuillibarCount", parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, position, {210, 96});
    Button& button = MakeButton(rect, kPanel);
    GameObject& widget = rect.GetGameObject();
    Picture(Node("Quill", widget, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {18, 0}, {64, 64}), quillArt,
            Color::White());
    RectTransform& label = Fill("Count", widget);
    // The quill ends at 18 + 64 = 82, so the number starts 8 units after it and has 210 - 90 - 20
    // = 100 units of width.
    label.SetOffsetMin({90, 0});
    label.SetOffsetMax({-20, 0});
    Text& text = Label(label, "0", 44, kInk, Text::AlignmentEnum::MiddleCenter, true);
    Animator& animator = widget.AddComponent<Animator>();
    animator.SetController(CountController());
    QuillibarCountController& count = widget.AddComponent<QuillibarCountController>();
    count.Set(&animator, &text);
    return {button, count};
}

// The height check avoids a division by zero, and the casts keep the fraction: 2340 x 1080 gives
// 2.17 and counts as narrow, where whole numbers would give 2 and fail the test. Exactly 2:1 does
// not count.
bool NarrowScreen() {
    return Screen::Height() > 0 &&
           static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()) > 2.0f;
}

Camera& MenuCamera(const char* name) {
    Camera& camera = GameObject::Create(name).AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor(kBackground);
    return camera;
}

GameObject& MenuCanvas(const char* name) {
    GameObject& root = GameObject::Create(name);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    // Decided once, when the canvas is built; a later change of the screen's shape is not followed
    // here.
    canvas.SetMatchWidthOrHeight(NarrowScreen() ? 1.0f : 0.5f);
    Image& background = Fill("Background", root).GetGameObject().AddComponent<Image>();
    background.SetColor(kBackground);
    background.SetRaycastTarget(false);
    return root;
}

}  // namespace game::MenuWidgets
