#include "scenes/TutorialScene.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "game/flow/HUDFadeText.h"
#include "game/input/InputBindings.h"
#include "game/menus/BindingNames.h"
#include "game/tutorial/IntroTutorial.h"
#include "game/tutorial/RangeRegionManager.h"
#include "game/tutorial/TextTutorialRegion.h"
#include "game/tutorial/Tutorial1.h"
#include "game/tutorial/Tutorial2.h"
#include "game/tutorial/TutorialHUDManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Keys = std::initializer_list<Keyframe>;

// Under the HUD (its pause button stays on top), over the level.
constexpr int kTutorialHUDSortOrder = 9;
constexpr float kShowSeconds = 0.25f;
constexpr float kHintCrossFade = 0.2f;
// Where the fingertip rests on each half: across its middle, a third of the way up.
constexpr Vector2 kTouchPoint{0.5f, 0.32f};
constexpr float kPress = -16.0f;  // the hand's dip when it presses, canvas units
constexpr float kZoneInset = 24.0f;
// The HUD's pause button sits in the top left corner, 40 canvas units in and 112 across; the
// zones keep below it (on either half, as the flip setting moves them), so no hint lights the
// screen under it.
constexpr float kZoneTop = 40.0f + 112.0f + kZoneInset;
// A hint's pictures at rest: drawn, but at the least alpha a pixel can hold, so that their
// textures are in place before they first show in play.
constexpr float kRest = 1.0f / 255.0f;

// The whole display fades in with "Show" and out without it, on real time.
AnimatorController ShowController() {
    AnimatorController c;
    c.AddBool("Show", true);
    c.AddState("Shown", kShowSeconds).AddState("Hidden", kShowSeconds);
    c.AddTrack("Shown", "", "alpha", AnimationCurve::Linear(0, 0, kShowSeconds, 1));
    c.AddTrack("Hidden", "", "alpha", AnimationCurve::Linear(0, 1, kShowSeconds, 0));
    c.AddTransition("Shown", "Hidden", {AnimatorController::IfNot("Show")});
    c.AddTransition("Hidden", "Shown", {AnimatorController::If("Show")});
    return c;
}

void Track(AnimatorController& c, const char* state, const std::string& path, const char* property,
           Keys keys) {
    c.AddTrack(state, path, property, AnimationCurve(keys));
}

// Only the jump side is ever held, so only it has the ring a hold fills.
bool HasHoldRing(const std::string& side) { return side == "Jump"; }

// A tap on one side at `at` seconds of the state: the hand dips and a ring spreads from the
// fingertip, and the side's zone brightens.
void Tap(AnimatorController& c, const char* state, const std::string& side, float at) {
    Track(c, state, side + "/Hand", "alpha", {{0, 1}});
    Track(c, state, side + "/Hand", "anchoredPosition.y",
          {{0, 0}, {at - 0.15f, 0}, {at, kPress}, {at + 0.15f, 0}});
    Track(c, state, side + "/Ripple", "alpha",
          {{0, kRest}, {at, kRest}, {at + 0.02f, 0.9f}, {at + 0.6f, kRest}});
    for (const char* axis : {"localScale.x", "localScale.y"})
        Track(c, state, side + "/Ripple", axis, {{0, 0.35f}, {at, 0.35f}, {at + 0.6f, 1.25f}});
    Track(c, state, side + "/Zone", "alpha", {{0, 0.06f}, {at, 0.18f}, {at + 0.6f, 0.06f}});
    if (HasHoldRing(side)) Track(c, state, side + "/HoldRing", "alpha", {{0, kRest}});
}

// A tap at `first` and a second one at `second`, while the runner is in the air: the hand dips
// twice, each press spreads its ring and brightens the
// zone.
void DoubleTap(AnimatorController& c, const char* state, const std::string& side, float first, float second) {
    Track(c, state, side + "/Hand", "alpha", {{0, 1}});
    Track(c, state, side + "/Hand", "anchoredPosition.y",
          {{0, 0},
           {first - 0.15f, 0},
           {first, kPress},
           {first + 0.15f, 0},
           {second - 0.15f, 0},
           {second, kPress},
           {second + 0.15f, 0}});
    Track(c, state, side + "/Ripple", "alpha",
          {{0, kRest},
           {first, kRest},
           {first + 0.02f, 0.9f},
           {second - 0.02f, 0.25f},
           {second, kRest},
           {second + 0.02f, 0.9f},
           {second + 0.6f, kRest}});
    for (const char* axis : {"localScale.x", "localScale.y"})
        Track(c, state, side + "/Ripple", axis,
              {{0, 0.35f}, {first, 0.35f}, {second - 0.02f, 1.1f}, {second, 0.35f}, {second + 0.6f, 1.25f}});
    Track(c, state, side + "/Zone", "alpha",
          {{0, 0.06f}, {first, 0.18f}, {second - 0.02f, 0.1f}, {second, 0.24f}, {second + 0.6f, 0.06f}});
    if (HasHoldRing(side)) Track(c, state, side + "/HoldRing", "alpha", {{0, kRest}});
}

// A hold from `from` to `to`: the hand stays down while the ring around the fingertip fills.
void Hold(AnimatorController& c, const char* state, const std::string& side, float from, float to) {
    Track(c, state, side + "/Hand", "alpha", {{0, 1}});
    Track(c, state, side + "/Hand", "anchoredPosition.y",
          {{0, 0}, {from - 0.15f, 0}, {from, kPress}, {to, kPress}, {to + 0.15f, 0}});
    Track(c, state, side + "/HoldRing", "alpha",
          {{0, kRest}, {from, kRest}, {from + 0.05f, 1}, {to, 1}, {to + 0.3f, kRest}});
    Track(c, state, side + "/HoldRing", "fillAmount", {{0, 0}, {from, 0}, {to, 1}});
    Track(c, state, side + "/Ripple", "alpha", {{0, kRest}});
    Track(c, state, side + "/Zone", "alpha", {{0, 0.06f}, {from, 0.18f}, {to, 0.18f}, {to + 0.3f, 0.06f}});
}

void Hidden(AnimatorController& c, const char* state, const std::string& side) {
    for (const char* part : {"/Hand", "/Ripple", "/HoldRing", "/Zone"})
        if (HasHoldRing(side) || std::string_view(part) != "/HoldRing")
            Track(c, state, side + part, "alpha", {{0, kRest}});
}

// The hints, one looping state per trigger; a trigger cross-fades from whatever plays.
AnimatorController HintController() {
    AnimatorController c;
    c.AddState("Idle", 0.5f, true)
        .AddState("RightTap", 1.4f, true)
        .AddState("RightHold", 2.2f, true)
        .AddState("LeftTap", 1.4f, true)
        .AddState("JumpAndSwitch", 2.2f, true)
        .AddState("DoubleTap", 2.0f, true);
    Hidden(c, "Idle", "Jump");
    Hidden(c, "Idle", "Switch");
    Tap(c, "RightTap", "Jump", 0.55f);
    Hidden(c, "RightTap", "Switch");
    Hold(c, "RightHold", "Jump", 0.4f, 1.6f);
    Hidden(c, "RightHold", "Switch");
    Tap(c, "LeftTap", "Switch", 0.55f);
    Hidden(c, "LeftTap", "Jump");
    Tap(c, "JumpAndSwitch", "Jump", 0.5f);
    Tap(c, "JumpAndSwitch", "Switch", 1.1f);
    DoubleTap(c, "DoubleTap", "Jump", 0.45f, 0.95f);
    Hidden(c, "DoubleTap", "Switch");
    for (const char* trigger : {"Idle", "RightTap", "RightHold", "LeftTap", "JumpAndSwitch", "DoubleTap"}) {
        c.AddTrigger(trigger);
        c.AddCrossFade("", trigger, {AnimatorController::If(trigger)}, kHintCrossFade);
    }
    return c;
}

Image& Invisible(Image& image) {
    Color color = image.GetColor();
    color.a = kRest;
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// One half of the screen's hint: a faint zone over the half, the ring a tap spreads, the ring a
// hold fills and the hand, its fingertip on the touch point.
RectTransform& Side(GameObject& parent, const char* name, bool withHoldRing) {
    RectTransform& side = Fill(name, parent);
    GameObject& object = side.GetGameObject();
    RectTransform& zone = Fill("Zone", object, kZoneInset);
    zone.SetOffsetMax({-kZoneInset, -kZoneTop});
    Invisible(Panel(zone, kInk, Sprites::Get().rounded));
    RectTransform& ripple =
        Node("Ripple", object, kTouchPoint, kTouchPoint, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Image& rippleImage = ripple.GetGameObject().AddComponent<Image>();
    rippleImage.SetSprite(ShapeSprites::Ring(200, 12));
    rippleImage.SetColor(kInk);
    Invisible(rippleImage);
    if (withHoldRing) {
        RectTransform& ring =
            Node("HoldRing", object, kTouchPoint, kTouchPoint, {0.5f, 0.5f}, {0, 0}, {230, 230});
        Image& ringImage = Picture(ring, "ring_fill", kGold);
        ringImage.SetType(Image::TypeEnum::Filled);
        ringImage.SetFillMethod(Image::FillMethodEnum::Radial360);
        ringImage.SetFillOrigin(2);
        ringImage.SetFillAmount(0.0f);
        Invisible(ringImage);
    }
    // The fingertip sits at (0.46, 0.06) of the picture, counted from its top left.
    RectTransform& hand = Node("Hand", object, kTouchPoint, kTouchPoint, {0.46f, 0.94f}, {0, 0}, {210, 210});
    Invisible(Picture(hand, "hand", Color::White()));
    return side;
}

Tutorial& AddTutorial(GameObject& object, const std::string& kind) {
    if (kind == "Tutorial1") return object.AddComponent<Tutorial1>();
    if (kind == "Tutorial2") return object.AddComponent<Tutorial2>();
    return object.AddComponent<IntroTutorial>();
}

// What the messages name in each wording: the halves of the screen (jump on the right unless
// flipped), the keys, or the buttons as the pad marks them.
TextTutorialRegion::Names ControlNames() {
    using Action = InputBindings::ActionEnum;
    using Labels = ControllerLabelsEnum;
    const std::string right = Localized("TutorialOnTheRight"), left = Localized("TutorialOnTheLeft");
    TextTutorialRegion::Names names;
    auto set = [&names](MessageWordingEnum wording, std::string jump, std::string switchColor) {
        names[static_cast<std::size_t>(wording)] = {std::move(jump), std::move(switchColor)};
    };
    set(MessageWordingEnum::Touch, right, left);
    set(MessageWordingEnum::TouchFlipped, left, right);
    set(MessageWordingEnum::Keyboard, BindingNames::FirstKeyText(Action::Jump),
        BindingNames::FirstKeyText(Action::Switch));
    for (auto [wording, labels] : {std::pair{MessageWordingEnum::ControllerLetters, Labels::Letters},
                                   std::pair{MessageWordingEnum::ControllerShapes, Labels::Shapes}})
        set(wording, BindingNames::FirstButtonText(Action::Jump, labels),
            BindingNames::FirstButtonText(Action::Switch, labels));
    return names;
}

void BuildRegions(const LevelDescription& level, Scene& scene, Tutorial& tutorial) {
    GameObject& managerObject = scene.CreateObject("RangeRegionManager");
    RangeRegionManager& manager = managerObject.AddComponent<RangeRegionManager>();
    const TextTutorialRegion::Names names = ControlNames();
    for (const LevelObjectDescription& entry : level.objects) {
        if (entry.type != "tutorialRegion") continue;
        GameObject& object =
            GameObject::Create("TutorialRegion[" + std::to_string(entry.index) + "]", &managerObject);
        object.GetTransform().SetPosition({entry.x, 0.0f, 0.0f});
        TutorialRegion* region = nullptr;
        if (!entry.key.empty()) {
            TextTutorialRegion& text = object.AddComponent<TextTutorialRegion>();
            text.SetKey(entry.key, names);
            region = &text;
        } else {
            region = &object.AddComponent<TutorialRegion>();
        }
        region->SetSettings({entry.id, entry.width, entry.timeScale});
    }
    tutorial.SetRangeRegionManager(&manager);
}

void BuildTutorialHUD(Scene& scene, bool showControls) {
    GameObject& root = scene.CreateObject("TutorialHUD");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetSortOrder(kTutorialHUDSortOrder);
    root.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    Animator& show = root.AddComponent<Animator>();
    show.SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    show.SetController(ShowController());

    // The hints first, so the message reads over them.
    RectTransform& controlsRect = Fill("TouchControls", root);
    GameObject& controls = controlsRect.GetGameObject();
    RectTransform& jump = Side(controls, "Jump", HasHoldRing("Jump"));
    RectTransform& switchSide = Side(controls, "Switch", HasHoldRing("Switch"));
    Animator& hints = controls.AddComponent<Animator>();
    hints.SetUpdateMode(Animator::UpdateModeEnum::UnscaledTime);
    hints.SetController(HintController());
    controls.SetActive(false);

    RectTransform& messageRect =
        Node("Message", root, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -190}, {1600, 124});
    CanvasGroup& messageGroup = messageRect.GetGameObject().AddComponent<CanvasGroup>();
    messageGroup.SetAlpha(0.0f);
    Panel(messageRect, {kPanel.r, kPanel.g, kPanel.b, 0.82f}, Sprites::Get().pill).SetRaycastTarget(false);
    RectTransform& textRect = Fill("Text", messageRect.GetGameObject(), 16);
    Text& text = Label(textRect, "", 46, kInk, Text::AlignmentEnum::MiddleCenter, true);
    HUDFadeText& fade = messageRect.GetGameObject().AddComponent<HUDFadeText>();
    fade.SetParts(&text, &messageGroup);

    TutorialHUDManager& manager = root.AddComponent<TutorialHUDManager>();
    manager.SetParts({&show, &hints, &fade, showControls, &jump, &switchSide});
}

}  // namespace

void BuildTutorial(const LevelDescription& level, Scene& scene) {
    if (!level.tutorial) return;
    GameObject& object = scene.CreateObject("Tutorial");
    Tutorial& tutorial = AddTutorial(object, level.tutorial->kind);
    BuildRegions(level, scene, tutorial);
    BuildTutorialHUD(scene, level.tutorial->showControls);
}

}  // namespace game
