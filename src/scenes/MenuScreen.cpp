/*
 * Assembles the common frame of a menu screen and the widgets placed on it. Build creates the
 * camera, the canvas with its Screen child, the animator and a controller that is not attached
 * yet; the caller fills the screen, may add layers, and then calls Finish to attach it. The widget
 * functions create their nodes under the parent they are given and return the main component. The
 * animation tracks find the content by the node name Screen, so that name must stay the same in
 * Build and in ScreenController.
 */
#include "scenes/MenuScreen.h"

#include "game/menus/FocusFrame.h"
#include "game/menus/MenuBackKey.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game::MenuScreen {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

namespace {

// Keys and pads need to see which button is selected: a clearer tint than the toolkit's.
void StrongFocus(Button& button) {
    // Only two colours change; the rest of the block stays as the button had it. Factors above 1
    // brighten the button's own colour, so the tint works on any dark pill.
    ColorBlock colors = button.Colors();
    colors.highlightedColor = {1.3f, 1.3f, 1.3f, 1};
    colors.selectedColor = {1.55f, 1.55f, 1.55f, 1};
    button.SetColors(colors);
}

// No start state is named here, so keep the order in which the states are added: Hidden first when
// the screen has to wait, otherwise In.
std::shared_ptr<AnimatorController> ScreenController(bool waitForMoveUp) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("MoveUp").AddTrigger("MoveDown").AddTrigger("Outro");
    // Hidden holds the content at alpha 0 until MoveUp. Without it the MoveUp trigger still
    // exists, but no transition reads it.
    if (waitForMoveUp)
        c->AddState("Hidden", 0.01f).AddTrack("Hidden", "Screen", "alpha", Curve::Constant(0, 0.01f, 0));
    // The fade ends at 0.25 s and the rise at 0.35 s, so the content is already opaque while it
    // settles into place.
    c->AddState("In", 0.35f)
        .AddTrack("In", "Screen", "alpha", Curve::EaseInOut(0, 0, 0.25f, 1))
        .AddTrack("In", "Screen", "anchoredPosition.y", Curve::EaseInOut(0, -80, 0.35f, 0));
    // Starts from y 0 and alpha 1, the values In ends on. 1200 units is more than the canvas
    // height of 1080, so the content leaves the screen completely.
    c->AddState("MoveDown", 0.4f)
        .AddTrack("MoveDown", "Screen", "anchoredPosition.y", Curve::EaseInOut(0, 0, 0.4f, -1200))
        .AddTrack("MoveDown", "Screen", "alpha", Curve::EaseInOut(0, 1, 0.35f, 0));
    // Rises by only 160 units, which would leave most of the content in view; the fade, done at
    // 0.3 s, is what hides it.
    c->AddState("Outro", 0.4f)
        .AddTrack("Outro", "Screen", "anchoredPosition.y", Curve::EaseInOut(0, 0, 0.4f, 160))
        .AddTrack("Outro", "Screen", "alpha", Curve::EaseInOut(0, 1, 0.3f, 0));
    if (waitForMoveUp) c->AddTransition("Hidden", "In", {AC::If("MoveUp")});
    // Both exits can cut in from any state, even before In has finished. Nothing here leads back
    // to In.
    c->AddAnyStateTransition("MoveDown", {AC::If("MoveDown")});
    c->AddAnyStateTransition("Outro", {AC::If("Outro")});
    return c;
}

}  // namespace

// The name only prefixes the camera and the canvas: "Help" gives HelpCamera and HelpCanvas. It
// must not be null, as a std::string is made from it. The result holds plain pointers to the
// objects and shares ownership of the controller alone.
Parts Build(const char* name, bool waitForMoveUp) {
    Parts parts;
    GameObject& cameraObject = GameObject::Create((std::string(name) + "Camera").c_str());
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor(kBackground);

    GameObject& canvasObject = GameObject::Create((std::string(name) + "Canvas").c_str());
    canvasObject.AddComponent<RectTransform>();
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    // The height is always 1080 units; wider screens get more room at the sides.
    canvas.SetMatchWidthOrHeight(1.0f);
    parts.canvas = &canvasObject;
    // The alpha tracks act on this node, and its CanvasGroup lets them fade all of the content as
    // one.
    RectTransform& screen = Fill("Screen", canvasObject);
    screen.GetGameObject().AddComponent<CanvasGroup>();
    parts.screen = &screen.GetGameObject();
    parts.animator = &canvasObject.AddComponent<Animator>();
    parts.controller = ScreenController(waitForMoveUp);
    parts.events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    parts.events->GetGameObject().AddComponent<FocusFrame>().SetColor(kInk);
    return parts;
}

// Call it after the last change to the controller. Until then the animator has no controller, and
// In does not play.
void Finish(Parts& parts) { parts.animator->SetController(parts.controller); }

// Stretched across the top and 520 units narrower than the screen: at 1920 it is 1400 wide,
// leaving 260 at each side. The back button ends 160 units from the left, so the two don't meet.
Text& Title(GameObject& screen, std::string_view text) {
    return Label(Node("Title", screen, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-520, 110}), text, 72, kInk,
                 Text::AlignmentEnum::MiddleCenter, true);
}

Button& BackButton(GameObject& screen, std::function<void()> back) {
    RectTransform& rect = Node("BackButton", screen, {0, 1}, {0, 1}, {0, 1}, {50, -50}, {110, 110});
    Button& button = MakeButton(rect, kRow);
    StrongFocus(button);
    Picture(Fill("Icon", rect.GetGameObject(), 28), "icon_back.png", kInk);
    MenuBackKey& keys = rect.GetGameObject().AddComponent<MenuBackKey>();
    // Has to come before the std::move below; after that, the content of back can no longer be
    // relied on.
    keys.SetBack(back);
    // Keeps the subscription on the button's own object, so that it lasts as long as the button
    // instead of ending with this function.
    struct Click : Component {
        EventSubscription subscription;
    };
    rect.GetGameObject().AddComponent<Click>().subscription = button.OnClick().Subscribe(std::move(back));
    return button;
}

// The position is measured from the parent's centre to the button's centre. A null icon is allowed
// and gives a centred label.
Button& LabelButton(GameObject& parent, const char* name, Vector2 position, Vector2 size,
                    std::string_view label, const char* icon, Color color, float fontSize) {
    RectTransform& rect = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Button& button = MakeButton(rect, color);
    StrongFocus(button);
    // Alpha is not counted. A grey of 0.6 sums to 1.8 and is light, one of 0.5 sums to 1.5 and is
    // dark. The result picks both the tint and the ink, so that the label contrasts with its pill.
    const bool light = color.r + color.g + color.b > 1.6f;
    if (light) {
        // Brightened as much as a dark pill, a light one would change its colour.
        ColorBlock colors = button.Colors();
        colors.highlightedColor = colors.selectedColor = {1.12f, 1.12f, 1.12f, 1};
        button.SetColors(colors);
    }
    const Color ink = light ? kBackground : kInk;
    // Equal to the right inset, so a label without an icon is centred on the whole button.
    float textLeft = 30;
    if (icon) {
        // Half the button's height, but at most 56. At height 100 the icon is 50 wide and starts
        // at 32, so the text starts at 32 + 50 + 14 = 96; at height 120 the limit applies and the
        // text starts at 108.4.
        const float iconSize = std::min(size.y * 0.5f, 56.0f);
        Picture(Node("Icon", rect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {size.y * 0.32f, 0},
                     {iconSize, iconSize}),
                icon, ink);
        textLeft = size.y * 0.32f + iconSize + 14;
    }
    RectTransform& text = Fill("Label", rect.GetGameObject());
    text.SetOffsetMin({textLeft, 8});
    text.SetOffsetMax({-30, -8});
    Label(text, label, fontSize, ink,
          icon ? Text::AlignmentEnum::MiddleLeft : Text::AlignmentEnum::MiddleCenter, true);
    return button;
}

namespace {
// Places a switch's knob at the right while on (on the accent fill), at the left while off.
class SwitchKnob : public Component {
public:
    void Set(Toggle* toggle, RectTransform* knob) {
        _toggle = toggle;
        _knob = knob;
    }
    // Polls the toggle instead of listening to it, so a state set by code moves the knob just as a
    // tap does. The knob is touched only when the state differs from the one last shown.
    void LateUpdate() override {
        Toggle* toggle = _toggle.Get();
        RectTransform* knob = _knob.Get();
        if (!toggle || !knob) return;
        const bool on = toggle->IsOn();
        if (_shown == (on ? 1 : 0)) return;
        _shown = on ? 1 : 0;
        // Anchor, pivot and inset change sides together. On the 120 unit track the 48 unit knob
        // covers 6 to 54 when off and 66 to 114 when on.
        knob->SetAnchors({on ? 1.0f : 0.0f, 0.5f}, {on ? 1.0f : 0.0f, 0.5f});
        knob->SetPivot({on ? 1.0f : 0.0f, 0.5f});
        knob->SetAnchoredPosition({on ? -6.0f : 6.0f, 0});
    }

private:
    Ref<Toggle> _toggle;
    Ref<RectTransform> _knob;
    // Neither 0 nor 1, so the first LateUpdate with both parts present places the knob even if the
    // switch starts off.
    int _shown = -1;
};
}  // namespace

Toggle& Switch(GameObject& parent, const char* name, Vector2 position) {
    RectTransform& rect = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {120, 60});
    Image& track = Panel(rect, kRow, Sprites::Get().pill);
    Toggle& toggle = rect.GetGameObject().AddComponent<Toggle>();
    toggle.SetTargetGraphic(&track);
    ColorBlock colors;
    colors.highlightedColor = {1.25f, 1.25f, 1.25f, 1};
    colors.selectedColor = {1.45f, 1.45f, 1.45f, 1};
    colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    colors.fadeDuration = 0.08f;
    toggle.SetColors(colors);
    // On: the accent fill under the knob, which slides to the right.
    Image& onFill = Panel(Fill("On", rect.GetGameObject()), kAccent, Sprites::Get().pill);
    // The fill and the knob let rays through, so the track below them takes the tap wherever it
    // lands.
    onFill.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&onFill);
    RectTransform& knob =
        Node("Knob", rect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {48, 48});
    Image& knobImage = Panel(knob, kInk, Sprites::Get().disc);
    knobImage.SetType(Image::TypeEnum::Simple);
    knobImage.SetRaycastTarget(false);
    rect.GetGameObject().AddComponent<SwitchKnob>().Set(&toggle, &knob);
    return toggle;
}

void SetStrongFocus(Button& button) { StrongFocus(button); }

Slider& VolumeSlider(GameObject& parent, const char* name, Vector2 position, float width) {
    RectTransform& rect = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {width, 60});
    // The whole height takes rays, so the bar is easy to catch.
    Image& hit = rect.GetGameObject().AddComponent<Image>();
    // Fully transparent, so it takes rays without being seen. The track, fill and knob above it
    // have their ray targets turned off.
    hit.SetColor({0, 0, 0, 0});
    RectTransform& bar =
        Node("Track", rect.GetGameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 16});
    Image& track = Panel(bar, kRow, Sprites::Get().pill);
    track.SetRaycastTarget(false);
    RectTransform& fillArea = Fill("FillArea", bar.GetGameObject());
    RectTransform& fill = Fill("Fill", fillArea.GetGameObject());
    Image& fillImage = Panel(fill, kAccent, Sprites::Get().pill);
    fillImage.SetRaycastTarget(false);
    // The handle's area hangs from the slider's root, not from the 16 unit track, so it has the
    // full 60 units of height for the 50 unit knob.
    RectTransform& handleArea = Fill("HandleArea", rect.GetGameObject());
    RectTransform& handle =
        Node("Handle", handleArea.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    Image& knob = Panel(handle, kInk, Sprites::Get().disc);
    knob.SetType(Image::TypeEnum::Simple);
    knob.SetRaycastTarget(false);
    Slider& slider = rect.GetGameObject().AddComponent<Slider>();
    slider.SetRange(0, 1);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(&knob);
    // These tint the knob alone, the slider's target graphic. Highlighting leaves it unchanged,
    // while selection cuts the red most and keeps the blue, so a selected slider shows a blue
    // knob.
    ColorBlock colors;
    colors.highlightedColor = {1, 1, 1, 1};
    colors.selectedColor = {0.55f, 0.85f, 1.0f, 1};
    colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    colors.fadeDuration = 0.08f;
    slider.SetColors(colors);
    return slider;
}

}  // namespace game::MenuScreen
