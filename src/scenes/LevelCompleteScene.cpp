/*
 * Builds the level-complete screen: a camera, a canvas with fireworks behind a card, and on the
 * card the heading, results, objective circles, leaderboard and buttons. Two state machines
 * animate it, one for the screen and one for each circle, and both find their targets by path
 * below the object that holds the animator, so object names, nesting and canvas groups must agree
 * with the tracks. The build collects pointers in `LevelCompleteController::Parts` and hands them
 * over once everything exists. From then on the controller has the animator, texts and sounds, and
 * the two buttons call back into it.
 */
#include "scenes/LevelCompleteScene.h"

#include <memory>
#include <string>

#include "game/audio/AnimationSoundControllers.h"
#include "game/audio/SingleLongSoundPlayer.h"
#include "game/localization/LocalizedUIText.h"
#include "game/menus/Fireworks.h"
#include "game/menus/FocusFrame.h"
#include "game/menus/LevelCompleteCircle.h"
#include "game/menus/LevelCompleteController.h"
#include "game/menus/MedalView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/synth/SynthClips.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"
#include "scenes/LeaderboardViews.h"
#include "scenes/LevelCompleteWatchButton.h"
#include "scenes/MenuWidgets.h"

namespace game {

namespace {

using namespace platform;
using Curve = AnimationCurve;
using AC = AnimatorController;

// These repeat the values of `InterfaceStyle`, except that `kPanel` has 0.92 alpha where the
// shared one is opaque, and `kRing` exists only here. A change to the shared palette does not
// reach this screen.
constexpr Color kBackground{0.086f, 0.110f, 0.180f, 1};
constexpr Color kPanel{0.133f, 0.169f, 0.271f, 0.92f};
constexpr Color kRing{0.200f, 0.247f, 0.380f, 1};
constexpr Color kAccent{0.310f, 0.765f, 0.969f, 1};
constexpr Color kGold{1.0f, 0.784f, 0.290f, 1};
constexpr Color kInk{0.933f, 0.949f, 1.0f, 1};
constexpr Color kMuted{0.604f, 0.647f, 0.769f, 1};

// Both anchors are the same point, so `size` is the real size and `position` runs from that point
// to the element's centre, with y upwards.
RectTransform& Node(const char* name, GameObject& parent, Vector2 position, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

// Stretched between opposite corners with a zero size, the element follows its parent's size.
RectTransform& Fill(const char* name, GameObject& parent) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rect;
}

// Aspect is preserved by default, which suits icons. Callers that stretch a picture over an area,
// such as the background and the results panel, have to turn it off again.
Image& Picture(RectTransform& rect, std::shared_ptr<Sprite> sprite, Color color = {1, 1, 1, 1}) {
    Image& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return image;
}

// Leaves the text empty. Captions get theirs from the key component that `KeyLabel` adds; the
// other labels are handed on as pointers to the controller or to a circle, which have the values
// to show.
Text& Label(RectTransform& rect, float size, Color color, bool bold = false,
            Text::AlignmentEnum alignment = Text::AlignmentEnum::MiddleCenter) {
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    if (bold) text.SetFont(Font::Bold());
    rect.GetGameObject().AddComponent<VXLocalization::LocalizedUITextFont>();
    return text;
}

Text& KeyLabel(RectTransform& rect, const char* key, float size, Color color, bool bold = false,
               Text::AlignmentEnum alignment = Text::AlignmentEnum::MiddleCenter) {
    Text& text = Label(rect, size, color, bold, alignment);
    rect.GetGameObject().AddComponent<VXLocalization::LocalizedUIText>(key);
    return text;
}

// Image and sprites are set before the type, so that choosing a type already finds both. The medal
// starts as `None`.
MedalView& MakeMedal(RectTransform& rect, const std::array<std::shared_ptr<Sprite>, 3>& sprites) {
    Image& image = Picture(rect, nullptr);
    MedalView& view = rect.GetGameObject().AddComponent<MedalView>();
    view.SetImage(&image);
    view.SetSprites(sprites);
    view.SetMedalType(Medal::MedalTypeEnum::None);
    return view;
}

// A fade of `path`'s "alpha" from one value to another over `seconds`.
Curve Fade(float from, float to, float seconds) { return Curve::EaseInOut(0, from, seconds, to); }

// Layers are numbered in the order they are added: the base is 0, then Objectives 1, Buttons 2,
// NewBest 3 and Leaderboard 4. The last argument of the calls is that number, so a layer inserted
// in between shifts those after it. "Hidden" and "Shown" occur in several layers and are separate
// states; without its number a call would mean the base layer.
std::shared_ptr<const AnimatorController> ScreenController() {
    auto c = std::make_shared<AnimatorController>();
    // `ShowObjectives` and `ShowLeaderboardLoading` are bools because a transition also waits for
    // each to turn false again. The others are one-shot triggers.
    c->AddTrigger("StartNormal")
        .AddTrigger("StartSimple")
        .AddBool("ShowObjectives")
        .AddTrigger("NewBestTime");
    c->AddTrigger("ShowButtons").AddBool("ShowLeaderboardLoading").AddTrigger("ShowLeaderboard");
    c->AddTrigger("FadeOut").AddTrigger("MoveDown");
    // Base layer: the whole screen comes in, and leaves by fading or by moving down.
    c->AddState("Hidden", 0.01f).AddTrack("Hidden", "Card", "alpha", Curve::Constant(0, 0.01f, 0));
    // The card rises 60 units in 0.45 seconds and is already opaque at 0.35. "Simple" differs only
    // in holding the results at alpha 0, so a change to the entrance belongs in both states.
    c->AddState("Normal", 0.45f)
        .AddTrack("Normal", "Card", "alpha", Fade(0, 1, 0.35f))
        .AddTrack("Normal", "Card", "anchoredPosition.y", Curve::EaseInOut(0, -60, 0.45f, 0))
        .AddTrack("Normal", "Card/Results", "alpha", Curve::Constant(0, 0.45f, 1))
        .AddEvent("Normal", 0.0f, "Woosh0Sound");
    c->AddState("Simple", 0.45f)
        .AddTrack("Simple", "Card", "alpha", Fade(0, 1, 0.35f))
        .AddTrack("Simple", "Card", "anchoredPosition.y", Curve::EaseInOut(0, -60, 0.45f, 0))
        .AddTrack("Simple", "Card/Results", "alpha", Curve::Constant(0, 0.45f, 0))
        .AddEvent("Simple", 0.0f, "Woosh0Sound");
    c->AddState("FadeOut", 0.4f).AddTrack("FadeOut", "Card", "alpha", Fade(1, 0, 0.35f));
    // The card slides down by 1200 units, more than the reference height of 1080, and keeps its
    // alpha on the way.
    c->AddState("MoveDown", 0.4f)
        .AddTrack("MoveDown", "Card", "anchoredPosition.y", Curve::EaseInOut(0, 0, 0.4f, -1200))
        .AddEvent("MoveDown", 0.0f, "MoveTransitionSound");
    c->AddTransition("Hidden", "Normal", {AC::If("StartNormal")});
    c->AddTransition("Hidden", "Simple", {AC::If("StartSimple")});
    // Leaving works from any base state, even while the card is still coming in. Nothing leads
    // back to "Hidden", so the screen is shown once per build.
    c->AddAnyStateTransition("FadeOut", {AC::If("FadeOut")});
    c->AddAnyStateTransition("MoveDown", {AC::If("MoveDown")});
    // Objectives, buttons, the new-best badge and the loading mark each have a layer.
    c->AddLayer("Objectives");
    c->AddState("Hidden", 0.01f, false, 1.0f, 1)
        .AddTrack("Hidden", "Card/Objectives", "alpha", Curve::Constant(0, 0.01f, 0), 1);
    c->AddState("Shown", 0.35f, false, 1.0f, 1)
        .AddTrack("Shown", "Card/Objectives", "alpha", Fade(0, 1, 0.35f), 1)
        .AddEvent("Shown", 0.0f, "RevealObjectivesSound", 1);
    c->AddState("Leave", 0.3f, false, 1.0f, 1)
        .AddTrack("Leave", "Card/Objectives", "alpha", Fade(1, 0, 0.3f), 1);
    c->AddTransition("Hidden", "Shown", {AC::If("ShowObjectives")}, 1);
    // "Leave" has no way out: once faded away, the objectives do not come back, which frees their
    // place for the leaderboard.
    c->AddTransition("Shown", "Leave", {AC::IfNot("ShowObjectives")}, 1);
    c->AddLayer("Buttons");
    // Alpha alone would leave invisible buttons that can still be pressed, so the group is also
    // switched inactive. "Shown" switches it on from its first moment, while it fades in.
    c->AddState("Hidden", 0.01f, false, 1.0f, 2)
        .AddTrack("Hidden", "Card/Buttons", "alpha", Curve::Constant(0, 0.01f, 0), 2)
        .AddTrack("Hidden", "Card/Buttons", "active", Curve::Constant(0, 0.01f, 0), 2);
    c->AddState("Shown", 0.3f, false, 1.0f, 2)
        .AddTrack("Shown", "Card/Buttons", "alpha", Fade(0, 1, 0.3f), 2)
        .AddTrack("Shown", "Card/Buttons", "active", Curve::Constant(0, 0.3f, 1), 2)
        .AddEvent("Shown", 0.0f, "Woosh1Sound", 2);
    c->AddTransition("Hidden", "Shown", {AC::If("ShowButtons")}, 2);
    c->AddLayer("NewBest");
    c->AddState("Hidden", 0.01f, false, 1.0f, 3)
        .AddTrack("Hidden", "Card/Results/NewBest", "alpha", Curve::Constant(0, 0.01f, 0), 3);
    // The badge shrinks from 1.6 times its size to normal in 0.3 seconds and is opaque halfway
    // through.
    c->AddState("Pop", 0.3f, false, 1.0f, 3)
        .AddTrack("Pop", "Card/Results/NewBest", "alpha", Fade(0, 1, 0.15f), 3)
        .AddTrack("Pop", "Card/Results/NewBest", "localScale.x", Curve::EaseInOut(0, 1.6f, 0.3f, 1), 3)
        .AddTrack("Pop", "Card/Results/NewBest", "localScale.y", Curve::EaseInOut(0, 1.6f, 0.3f, 1), 3);
    c->AddTransition("Hidden", "Pop", {AC::If("NewBestTime")}, 3);
    c->AddLayer("Leaderboard");
    // "Idle" and "Loading" have no track for the leaderboard itself; it stays hidden because its
    // builder sets its alpha to 0.
    c->AddState("Idle", 0.01f, false, 1.0f, 4)
        .AddTrack("Idle", "Card/Loading", "alpha", Curve::Constant(0, 0.01f, 0), 4);
    c->AddState("Loading", 0.5f, false, 1.0f, 4)
        .AddTrack("Loading", "Card/Loading", "alpha", Fade(0, 1, 0.5f), 4);
    // The loading mark goes at once while the leaderboard takes 0.35 seconds to fade in, so the
    // two do not overlap for long.
    c->AddState("Shown", 0.35f, false, 1.0f, 4)
        .AddTrack("Shown", "Card/Loading", "alpha", Curve::Constant(0, 0.35f, 0), 4)
        .AddTrack("Shown", "Card/Leaderboard", "alpha", Fade(0, 1, 0.35f), 4);
    c->AddTransition("Idle", "Loading", {AC::If("ShowLeaderboardLoading")}, 4);
    // If the result arrives as the loading flag drops, both this transition and the next match.
    // Should the layer be back in "Idle" first, the last transition still leads to "Shown", which
    // also serves a result that comes without any loading phase.
    c->AddTransition("Loading", "Shown", {AC::If("ShowLeaderboard")}, 4);
    c->AddTransition("Loading", "Idle", {AC::IfNot("ShowLeaderboardLoading")}, 4);
    c->AddTransition("Idle", "Shown", {AC::If("ShowLeaderboard")}, 4);
    return c;
}

// Paths here are relative to one circle, so the three circles can use the same object names, each
// with its own animator.
std::shared_ptr<const AnimatorController> CircleController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("ShowQuillibarInstantly")
        .AddTrigger("ShowQuillibarDrop")
        .AddTrigger("ShowLock")
        .AddTrigger("Unlock");
    // The objective's icon gives way to the token, whose edge it would otherwise peek out of.
    c->AddState("Empty", 0.01f)
        .AddTrack("Empty", "Token", "alpha", Curve::Constant(0, 0.01f, 0))
        .AddTrack("Empty", "Icon", "alpha", Curve::Constant(0, 0.01f, 1));
    c->AddState("Shown", 0.01f)
        .AddTrack("Shown", "Token", "alpha", Curve::Constant(0, 0.01f, 1))
        .AddTrack("Shown", "Icon", "alpha", Curve::Constant(0, 0.01f, 0));
    // The token falls 160 units to the centre and shrinks from 1.3 to 1. It is opaque at 0.12
    // seconds, and only then does the icon begin to fade, so the circle is never empty between the
    // two.
    c->AddState("Drop", 0.35f)
        .AddTrack("Drop", "Token", "alpha", Fade(0, 1, 0.12f))
        .AddTrack("Drop", "Icon", "alpha", Curve::EaseInOut(0.12f, 1, 0.35f, 0))
        .AddTrack("Drop", "Token", "anchoredPosition.y", Curve::EaseInOut(0, 160, 0.35f, 0))
        .AddTrack("Drop", "Token", "localScale.x", Curve::EaseInOut(0, 1.3f, 0.35f, 1))
        .AddTrack("Drop", "Token", "localScale.y", Curve::EaseInOut(0, 1.3f, 0.35f, 1));
    // Both ways out of "Empty" end in the same picture, token at 1 and icon at 0, and neither
    // returns. The trigger only decides whether the drop is played.
    c->AddTransition("Empty", "Shown", {AC::If("ShowQuillibarInstantly")});
    c->AddTransition("Empty", "Drop", {AC::If("ShowQuillibarDrop")});
    c->AddLayer("Lock");
    c->AddState("Open", 0.01f, false, 1.0f, 1)
        .AddTrack("Open", "Lock", "alpha", Curve::Constant(0, 0.01f, 0), 1);
    c->AddState("Locked", 0.01f, false, 1.0f, 1)
        .AddTrack("Locked", "Lock", "alpha", Curve::Constant(0, 0.01f, 1), 1);
    // The lock fades while it grows to one and a half times its size. `Unlock` is heeded only in
    // "Locked", so `ShowLock` has to come first.
    c->AddState("Unlocking", 0.45f, false, 1.0f, 1)
        .AddTrack("Unlocking", "Lock", "alpha", Fade(1, 0, 0.45f), 1)
        .AddTrack("Unlocking", "Lock", "localScale.x", Curve::EaseInOut(0, 1, 0.45f, 1.5f), 1)
        .AddTrack("Unlocking", "Lock", "localScale.y", Curve::EaseInOut(0, 1, 0.45f, 1.5f), 1);
    c->AddTransition("Open", "Locked", {AC::If("ShowLock")}, 1);
    c->AddTransition("Locked", "Unlocking", {AC::If("Unlock")}, 1);
    return c;
}

// Positions on the card that differ between the one-column and the two-column arrangement; the
// heading stays where it is in both.
struct Layout {
    Vector2 results;     // centre of the time, medals and best-time block
    Vector2 objectives;  // centre of the three circles
    Vector2 buttons;     // centre of the two buttons
};

}  // namespace

void BuildLevelCompleteScene(Scene&, bool narrow) {
    GameObject& cameraObject = GameObject::Create("LevelCompleteCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlagsEnum::SolidColor);
    camera.SetBackgroundColor(kBackground);

    GameObject& root = GameObject::Create("LevelCompleteCanvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    // At 1 the canvas scales by height alone and stays 1080 units tall; at 0.5 width and height
    // weigh the same.
    canvas.SetMatchWidthOrHeight(narrow ? 1.0f : 0.5f);
    // The narrow layout has two columns: the results (900 wide at -380) reach from -830 to 70, the
    // leaderboard (760 at 470) from 90 to 850. The other stacks them: the results end at y -75,
    // the leaderboard spans -100 to -330, and the buttons begin at -370. Check these sums when a
    // block changes size.
    const Layout layout =
        narrow ? Layout{{-380, -50}, {470, 0}, {470, -310}} : Layout{{0, 90}, {0, -215}, {0, -420}};

    // No sprite, only the colour. The aspect is released so that it fills the canvas in any shape.
    Image& background = Picture(Fill("Background", root), nullptr, kBackground);
    background.SetPreserveAspect(false);

    auto rounded = ShapeSprites::RoundedRect(26);
    auto pill = ShapeSprites::RoundedRect(40);
    const auto medals = MedalView::DefaultSprites();

    // Fireworks behind the card, so that they never cross its texts.
    RectTransform& fireworksRect = Fill("Fireworks", root);
    Fireworks& fireworks = fireworksRect.GetGameObject().AddComponent<Fireworks>();
    fireworks.Build();
    // A sibling of the fireworks, so fading or moving the card leaves them alone. The animator
    // sits here, which is why its paths start with "Card".
    GameObject& screen = Fill("Screen", root).GetGameObject();
    Animator& animator = screen.AddComponent<Animator>();
    RectTransform& card = Fill("Card", screen);
    card.GetGameObject().AddComponent<CanvasGroup>();
    LevelCompleteController::Parts parts;
    parts.animator = &animator;
    parts.fireworks = &fireworksRect.GetGameObject();

    // Heading: what was finished.
    KeyLabel(Node("Caption", card.GetGameObject(), {0, 440}, {1400, 44}), "LevelComplete", 30, kMuted, true);
    // The heading hangs on the card and not in the results, so the "Simple" entrance, which hides
    // the results, still shows it.
    parts.levelNumText =
        &Label(Node("LevelNum", card.GetGameObject(), {0, 392}, {600, 44}), 32, kAccent, true);
    parts.levelNameText =
        &Label(Node("LevelName", card.GetGameObject(), {0, 322}, {1500, 90}), 68, kInk, true);

    // Results: this attempt's time and medal, the difference, the best time and the next medal.
    RectTransform& results = Node("Results", card.GetGameObject(), layout.results, {900, 330});
    GameObject& r = results.GetGameObject();
    r.AddComponent<CanvasGroup>();
    // Created first, so the panel lies behind the medal and the texts.
    RectTransform& resultsPanelRect = Fill("Panel", r);
    parts.resultsPanel = &resultsPanelRect;
    Image& resultsPanel = Picture(resultsPanelRect, rounded, kPanel);
    // Nine-slicing keeps the rounded corners in shape when the panel is stretched.
    resultsPanel.SetType(Image::TypeEnum::Sliced);
    resultsPanel.SetPreserveAspect(false);
    parts.medal = &MakeMedal(Node("Medal", r, {-330, 70}, {150, 150}), medals);
    parts.timeText = &Label(Node("Time", r, {70, 85}, {620, 136}), 104, kInk, true);
    parts.differenceText = &Label(Node("Difference", r, {60, 10}, {560, 44}), 34, kMuted);
    RectTransform& newBest = Node("NewBest", r, {300, 150}, {340, 50});
    newBest.GetGameObject().AddComponent<CanvasGroup>();
    // The tilt is set once and lasts, since the pop animation writes only alpha and scale.
    newBest.GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, -6});
    KeyLabel(Fill("Label", newBest.GetGameObject()), "LevelCompleteNewBest", 34, kGold, true);
    KeyLabel(Node("BestLabel", r, {-200, -62}, {360, 44}), "LevelCompleteBest", 30, kMuted, false,
             Text::AlignmentEnum::MiddleRight);
    // Caption, time and medal form columns: the caption ends at x -20, the time runs from -10 to
    // 190, and the medal starts at 202. The next-medal row is centred on the same x and repeats
    // these numbers, so the two rows line up; change them together.
    parts.yourBestTimeText =
        &Label(Node("BestTime", r, {90, -62}, {200, 44}), 34, kInk, true, Text::AlignmentEnum::MiddleLeft);
    parts.yourBestTimeMedal = &MakeMedal(Node("BestMedal", r, {230, -62}, {56, 56}), medals);
    RectTransform& next = Node("NextMedal", r, {0, -122}, {900, 56});
    // The row is handed over as one object, so its caption, time and medal can be shown or hidden
    // together.
    parts.nextMedalGO = &next.GetGameObject();
    KeyLabel(Node("Label", next.GetGameObject(), {-200, 0}, {360, 44}), "LevelCompleteNextMedal", 30, kMuted,
             false, Text::AlignmentEnum::MiddleRight);
    parts.nextMedalTimeText = &Label(Node("Time", next.GetGameObject(), {90, 0}, {200, 44}), 34, kInk, true,
                                     Text::AlignmentEnum::MiddleLeft);
    parts.nextMedalMedal = &MakeMedal(Node("Medal", next.GetGameObject(), {230, 0}, {56, 56}), medals);

    // The three objective circles: coins, crystals, no colour switch.
    RectTransform& objectives = Node("Objectives", card.GetGameObject(), layout.objectives, {660, 200});
    objectives.GetGameObject().AddComponent<CanvasGroup>();
    // The order gives each circle its meaning: index i here is `parts.circles[i]`.
    const char* icons[] = {"ui/coin.png", "ui/crystal.png", "ui/icon_check.png"};
    // Loaded once before the loop and shared by the three circles.
    auto ringBack = Sprite::Load("ui/ring_back.png");
    auto token = Sprite::Load("ui/quill.png");
    auto lock = Sprite::Load("ui/lock_closed.png");
    for (int i = 0; i < 3; ++i) {
        // `i - 1` puts the circles at -220, 0 and 220. At 180 wide they leave gaps of 40 and span
        // 620 of the row's 660.
        RectTransform& circleRect =
            Node("Circle", objectives.GetGameObject(), {static_cast<float>(i - 1) * 220.0f, 0}, {180, 180});
        GameObject& c = circleRect.GetGameObject();
        Picture(Fill("Ring", c), ringBack, kRing);
        RectTransform& iconRect = Node("Icon", c, {0, 38}, {54, 54});
        iconRect.GetGameObject().AddComponent<CanvasGroup>();
        Image& icon = Picture(iconRect, Sprite::Load(icons[i]));
        // White leaves the coin and the crystal in their own colours; the check mark alone is
        // tinted.
        icon.SetColor(i == 2 ? kAccent : Color{1, 1, 1, 1});
        Text& progress = Label(Node("Progress", c, {0, -22}, {160, 56}), 44, kInk, true);
        // Token and lock are created after the ring, icon and number, so they are drawn over them,
        // the lock on top. The canvas group is on the outer object because the animation fades
        // that one.
        RectTransform& tokenRect = Node("Token", c, {0, 0}, {130, 130});
        tokenRect.GetGameObject().AddComponent<CanvasGroup>();
        Picture(Fill("Image", tokenRect.GetGameObject()), token);
        RectTransform& lockRect = Node("Lock", c, {0, 0}, {110, 110});
        lockRect.GetGameObject().AddComponent<CanvasGroup>();
        Picture(Fill("Image", lockRect.GetGameObject()), lock);
        Animator& circleAnimator = c.AddComponent<Animator>();
        circleAnimator.SetController(CircleController());
        LevelCompleteCircle& circle = c.AddComponent<LevelCompleteCircle>();
        circle.Set(&circleAnimator, &progress);
        parts.circles[static_cast<std::size_t>(i)] = &circle;
    }

    // The loading mark of the leaderboard, in the objectives' place.
    RectTransform& loading =
        Node("Loading", card.GetGameObject(), layout.objectives + Vector2{0, -120}, {60, 60});
    loading.GetGameObject().AddComponent<CanvasGroup>();
    Picture(Fill("Image", loading.GetGameObject()), ShapeSprites::Ring(60, 10), kMuted);

    // The leaderboard, which takes the objectives' place once it loaded.
    parts.leaderboard = &BuildLevelCompleteLeaderboard(card.GetGameObject(), layout.objectives, {760, 230});

    // Buttons: Restart and Continue.
    RectTransform& buttons = Node("Buttons", card.GetGameObject(), layout.buttons, {700, 100});
    buttons.GetGameObject().AddComponent<CanvasGroup>();
    // Added before the buttons, because their click handlers capture it by reference. The
    // controller also keeps those subscriptions, which ties the handlers to its lifetime.
    LevelCompleteController& controller = screen.AddComponent<LevelCompleteController>();
    auto makeButton = [&](const char* name, const char* key, const char* icon, float x,
                          Color color) -> Button& {
        RectTransform& rect = Node(name, buttons.GetGameObject(), {x, 0}, {320, 96});
        Image& face = rect.GetGameObject().AddComponent<Image>();
        face.SetSprite(pill);
        face.SetType(Image::TypeEnum::Sliced);
        face.SetColor(color);
        Button& button = rect.GetGameObject().AddComponent<Button>();
        // The state colours are factors around 1: 0.72 darkens a pressed button, 1.1 and 1.15
        // brighten a highlighted or selected one, whatever its own colour is.
        ColorBlock colors;
        colors.highlightedColor = {1.1f, 1.1f, 1.1f, 1};
        colors.pressedColor = {0.72f, 0.72f, 0.72f, 1};
        colors.selectedColor = {1.15f, 1.15f, 1.15f, 1};
        colors.fadeDuration = 0.08f;
        button.SetColors(colors);
        // The icon's right edge is at -85 and the label's area runs from -81 to 155, 5 units
        // inside the button's edge at 160.
        RectTransform& iconRect = Node("Icon", rect.GetGameObject(), {-110, 0}, {50, 50}, {0.5f, 0.5f});
        Picture(iconRect, Sprite::Load(icon), kBackground);
        // The label has the pill from the icon to the right edge at most, and 28 keeps the
        // longest of them, the Russian "Continue", on one line; icon and label are centred as one.
        Text& label =
            KeyLabel(Node("Label", rect.GetGameObject(), {37, 0}, {236, 80}), key, 28, kBackground, true);
        MenuWidgets::CentreIconAndLabel(iconRect, label, 14);
        return button;
    };
    // Centred at -175 and 175 and 320 wide, the buttons leave 30 units between them.
    Button& restart = makeButton("RestartButton", "LevelCompleteRestart", "ui/icon_restart.png", -175, kGold);
    Button& continueButton =
        makeButton("ContinueButton", "LevelCompleteContinue", "ui/icon_play.png", 175, kAccent);
    controller.KeepSubscription(
        restart.OnClick().Subscribe([&controller] { controller.RestartButtonPressed(); }));
    controller.KeepSubscription(
        continueButton.OnClick().Subscribe([&controller] { controller.ContinueButtonPressed(); }));

    // The long sounds.
    auto& fireworksSound = GameObject::Create("FireworksSound").AddComponent<SingleLongSoundPlayer>();
    fireworksSound.SetSettings({.audioClip = synth::LoadClip("Sounds/Menu/Fireworks"), .volume = 0.8f});
    parts.fireworksSoundPlayer = &fireworksSound;
    auto& jingle = GameObject::Create("FinishedJingle").AddComponent<SingleLongSoundPlayer>();
    jingle.SetSettings(
        {.audioClip = synth::LoadClip("Sounds/Menu/FinishedJingle"), .volume = 0.9f, .autoStart = true});
    parts.finishedJingleSoundPlayer = &jingle;

    // On the same object as the animator whose states raise the sound events, such as
    // "Woosh0Sound".
    screen.AddComponent<LevelCompleteAnimationSoundController>();
    // Set only now, when every object named in the tracks exists. The parts follow, complete, so
    // no pointer may be added to them below this point.
    animator.SetController(ScreenController());
    controller.SetParts(parts);

    // Clear of everything on the card, the leaderboard included: beside the objectives' row,
    // inside the screen down to 4:3; under the results in the two columns.
    BuildWatchBestRunButton(card.GetGameObject(), controller,
                            narrow ? Vector2{-380, -385} : Vector2{620, -235});

    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    events.GetGameObject().AddComponent<FocusFrame>().SetColor(kInk);
    // With Continue selected first, a player on keyboard or controller can go on without moving
    // the focus.
    events.SetFirstSelectedGameObject(&continueButton.GetGameObject());
}

}  // namespace game
