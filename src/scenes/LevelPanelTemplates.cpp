/*
 * Builds the level card and the four looks that can stand on it, and registers them as named
 * templates. The card is a shell: its Looks node is left empty, and the panel component gets the
 * looks' template names, the parts it works on, and one animator controller for each change of
 * state. Those controllers reach their objects by path from the root that carries the animator, so
 * renaming a node here can detach a track. Clip lengths are passed on along with the clips, and
 * events at the clips' ends report that a change is over.
 */
#include "scenes/LevelPanelTemplates.h"

#include <memory>

#include "game/audio/AnimationSoundControllers.h"
#include "game/menus/LevelPanel.h"
#include "game/menus/LevelPanelFinished.h"
#include "game/menus/LevelPanelLocked.h"
#include "game/menus/LevelPanelUnfinished.h"
#include "game/menus/MedalView.h"
#include "game/menus/WatchBestRunPanelButton.h"
#include "game/ui/LeaderBoardButtonEventHandler.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// The path from the panel's root to the looks' parent; BuildPanel gives the two nodes these names.
constexpr const char* kLooks = "Background/Looks/";
// Serves both the clips and the lengths told to the panel, so the two can't drift apart.
constexpr float kStateClipSeconds = 0.6f;
constexpr float kPopSeconds = 0.45f;
constexpr float kLookY = 20.0f;  // the looks' centre on the card
// Only its alpha is used: as the dimmed mark's level and as the value a pop starts from.
constexpr Color kDimmed{1, 1, 1, 0.22f};

// On the dark row colour the bright buttons' tints hardly show: the mouse over it and the
// selection of keys and pads need a stronger light.
ColorBlock DarkRowButtonColors(ColorBlock colors) {
    // The block comes in by value with the button's current colours, so what isn't set here, the
    // pressed colour for one, stays as it was.
    colors.highlightedColor = {1.35f, 1.35f, 1.35f, 1};
    colors.selectedColor = {1.6f, 1.6f, 1.6f, 1};
    return colors;
}

RectTransform& Centered(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    return Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// A state animation: `from` fades and grows away while `to` pops in; the clip ends with the event
// that ends the panel's transition. An unlock also fades the row of buttons in, as Play takes the
// lock's place there.
std::shared_ptr<const AnimatorController> StateController(const char* trigger, const std::string& from,
                                                          const std::string& to, const char* sound,
                                                          bool fadeInButtons = false) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger(trigger);
    c->AddState("Idle", 0.01f);
    c->AddState(trigger, kStateClipSeconds);
    const std::string out = std::string(kLooks) + from, in = std::string(kLooks) + to;
    // The two looks overlap for a moment: the new one starts at 0.2 s, while the old one is still
    // fading until 0.25 s and growing until 0.3 s.
    c->AddTrack(trigger, out, "alpha", Curve::EaseInOut(0, 1, 0.25f, 0))
        .AddTrack(trigger, out, "localScale.x", Curve::EaseInOut(0, 1, 0.3f, 1.35f))
        .AddTrack(trigger, out, "localScale.y", Curve::EaseInOut(0, 1, 0.3f, 1.35f))
        .AddTrack(trigger, in, "alpha", Curve::EaseInOut(0.2f, 0, 0.45f, 1))
        .AddTrack(trigger, in, "localScale.x", Curve::EaseInOut(0.2f, 0.6f, kStateClipSeconds, 1))
        .AddTrack(trigger, in, "localScale.y", Curve::EaseInOut(0.2f, 0.6f, kStateClipSeconds, 1));
    if (fadeInButtons)
        c->AddTrack(trigger, std::string("Background/") + LevelPanel::kButtonsRowName, "alpha",
                    Curve::EaseInOut(0.3f, 0, kStateClipSeconds, 1));
    if (sound) c->AddEvent(trigger, 0.05f, sound);
    c->AddEvent(trigger, kStateClipSeconds, LevelPanel::kTransitionFinishedEvent);
    // There is no transition back to Idle: once played, the clip's state stays, with the new look
    // at full alpha and size.
    c->AddTransition("Idle", trigger, {AC::If(trigger)});
    return c;
}

// The three objective marks: dimmed while not completed, popping in when they become so. A pop
// ends with the event that ends the finished look's transition.
std::shared_ptr<const AnimatorController> ObjectivesController() {
    auto c = std::make_shared<AnimatorController>();
    // Each mark has a layer of its own, so one can pop while the others stay dimmed or lit.
    for (int i = 0; i < 3; ++i) {
        // For i = 1 these are Objective1Disable, Objective1Pop and Objectives/Objective1; the path
        // has to match the nodes made in BuildFinishedLevel.
        const std::string n = std::to_string(i), disable = "Objective" + n + "Disable",
                          pop = "Objective" + n + "Pop", path = "Objectives/Objective" + n;
        c->AddBool(disable).AddTrigger(pop);
        // Layer 0 is there from the start; only the second and third marks need a new one.
        if (i > 0) c->AddLayer("Objective" + n);
        c->AddState("Enabled", 0.01f, false, 1.0f, i)
            .AddTrack("Enabled", path, "alpha", Curve::Constant(0, 0.01f, 1), i);
        c->AddState("Disabled", 0.01f, false, 1.0f, i)
            .AddTrack("Disabled", path, "alpha", Curve::Constant(0, 0.01f, kDimmed.a), i);
        // Brightens from 0.22 to 1 in the first 0.15 s and shrinks from 1.8 to 1 over the whole
        // 0.45 s. The other two states have no scale track, so the pop itself has to end at a
        // scale of 1.
        c->AddState("Pop", kPopSeconds, false, 1.0f, i)
            .AddTrack("Pop", path, "alpha", Curve::EaseInOut(0, kDimmed.a, 0.15f, 1), i)
            .AddTrack("Pop", path, "localScale.x", Curve::EaseInOut(0, 1.8f, kPopSeconds, 1), i)
            .AddTrack("Pop", path, "localScale.y", Curve::EaseInOut(0, 1.8f, kPopSeconds, 1), i)
            .AddEvent("Pop", 0.0f, "Objective" + n + "Sound", i)
            .AddEvent("Pop", kPopSeconds, LevelPanelFinished::kPopFinishedEvent, i);
        c->AddTransition("Enabled", "Disabled", {AC::If(disable)}, i);
        c->AddTransition("Disabled", "Enabled", {AC::IfNot(disable)}, i);
        // A pop can start from either state, so it works whether the mark is still dimmed or
        // already lit when the trigger comes. Nothing leads out of Pop, and the mark stays lit at
        // its end.
        c->AddTransition("Disabled", "Pop", {AC::If(pop)}, i);
        c->AddTransition("Enabled", "Pop", {AC::If(pop)}, i);
    }
    return c;
}

// Shared base of the four looks: one place and size on the card, and the CanvasGroup whose alpha
// the state clips fade. It adds the RectTransform, so each builder calls it before placing
// children.
RectTransform& LookRoot(GameObject& root) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, kLookY}, {300, 260});
    root.AddComponent<CanvasGroup>();
    return rect;
}

void BuildLocked(GameObject& root) {
    LookRoot(root);
    Image& lock = Picture(Centered("Lock", root, {0, 10}, {150, 150}), "lock_closed", kMuted);
    // The picture and the number side by side around the card's centre, a gap between them.
    GameObject& quill = Centered("Quill", root, {-40, 10}, {120, 120}).GetGameObject();
    Picture(Fill("Image", quill), "quill", Color::White());
    // The quill's box ends at -40 + 60 = 20 and the count's begins at 99 - 65 = 34, so 14 units
    // part them; left alignment keeps the number next to the picture whether it is short or long.
    Text& count = Label(Centered("Count", root, {99, 10}, {130, 110}), "", 80, kInk,
                        Text::AlignmentEnum::MiddleLeft, true);
    root.AddComponent<LevelPanelLocked>().Set(&count, &quill, &lock.GetGameObject());
}

void BuildUnfinished(GameObject& root) {
    LookRoot(root);
    Picture(Centered("RingBack", root, {0, 0}, {230, 230}), "ring_back", kRow);
    Image& ring = Picture(Centered("Ring", root, {0, 0}, {230, 230}), "ring_fill", kAccent);
    // The fill amount acts on a filled image only, here sweeping round the full circle; the ring
    // starts empty and is handed to the component below for its progress.
    ring.SetType(Image::TypeEnum::Filled);
    ring.SetFillMethod(Image::FillMethodEnum::Radial360);
    ring.SetFillOrigin(2);
    ring.SetFillAmount(0.0f);
    Picture(Centered("Play", root, {8, 0}, {96, 96}), "icon_play", kInk);
    root.AddComponent<LevelPanelUnfinished>().SetProgressCircleImage(&ring);
}

void BuildFinishedLevel(GameObject& root) {
    LookRoot(root);
    Image& medalImage = Picture(Centered("Medal", root, {0, 68}, {130, 130}), "medal_gold", Color::White());
    MedalView& medal = root.AddComponent<MedalView>();
    medal.SetImage(&medalImage);
    medal.SetSprites({Art("medal_bronze"), Art("medal_silver"), Art("medal_gold")});
    Text& time = Label(Centered("Time", root, {0, -30}, {300, 60}), "", 48, kInk,
                       Text::AlignmentEnum::MiddleCenter, true);
    // The row ends at 20 - 100 - 32 = -112 on the card, exactly where the leaderboard's slot
    // begins (-172 + 60), so neither can grow towards the other without overlapping.
    RectTransform& row = Centered("Objectives", root, {0, -100}, {300, 64});
    const char* art[] = {"coin", "crystal", "icon_check"};
    const Color tint[] = {Color::White(), Color::White(), kGreen};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Objective" + std::to_string(i);
        // Marks sit at x -92, 0 and 92, which leaves 32 units between them. Their names are the
        // ones the objective tracks look for.
        RectTransform& mark =
            Centered(name.c_str(), row.GetGameObject(), {static_cast<float>(i - 1) * 92.0f, 0}, {60, 60});
        mark.GetGameObject().AddComponent<CanvasGroup>();
        Picture(Fill("Image", mark.GetGameObject()), art[i], tint[i]);
    }
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(ObjectivesController());
    root.AddComponent<LevelPanelAnimationSoundController>();
    LevelPanelFinished& finished = root.AddComponent<LevelPanelFinished>();
    finished.Set(&medal, &time, &animator);
    finished.SetPopSeconds(kPopSeconds);
}

// Has no component of its own to fill in results; LookRoot gives it the CanvasGroup that a state
// clip fades.
void BuildFinishedTutorial(GameObject& root) {
    LookRoot(root);
    Image& disc = Centered("Disc", root, {0, 10}, {180, 180}).GetGameObject().AddComponent<Image>();
    disc.SetSprite(Sprites::Get().disc);
    disc.SetColor(kGreen);
    disc.SetRaycastTarget(false);
    Picture(Centered("Check", root, {0, 10}, {110, 110}), "icon_check", kBackground);
}

void BuildPanel(GameObject& root, bool narrow) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    // Anchored to the parent's left edge and stretched to its full height; 460 units of width
    // leave 20 on each side of the wide card and 30 of the narrow one.
    rect.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {460, 0});
    Animator& stateAnimator = root.AddComponent<Animator>();
    root.AddComponent<LevelPanelAnimationSoundController>();

    GameObject& background = Fill("Background", root).GetGameObject();
    CanvasGroup& group = background.AddComponent<CanvasGroup>();
    // Narrow screens are as tall in canvas units; the card keeps its height and is a bit slimmer.
    const Vector2 cardSize = narrow ? Vector2{400, 720} : Vector2{420, 720};
    RectTransform& card = Centered("Card", background, {0, 0}, cardSize);
    Panel(card, kPanel, Sprites::Get().rounded);
    GameObject& c = card.GetGameObject();
    Text& number = Label(Centered("Number", c, {0, 312}, {360, 44}), "", 30, kAccent,
                         Text::AlignmentEnum::MiddleCenter, true);
    RectTransform& nameRect = Centered("Name", c, {0, 250}, {cardSize.x - 40, 84});
    Text& name = Label(nameRect, "", 38, kInk, Text::AlignmentEnum::MiddleCenter, true);
    name.SetLineSpacing(0.9f);
    // Its top, 186 + 22 = 208, meets the name's bottom, 250 - 42 = 208; a taller name box would
    // run into it.
    RectTransform& tutorial = Centered("Tutorial", c, {0, 186}, {210, 44});
    Panel(tutorial, kRow, Sprites::Get().pill).SetRaycastTarget(false);
    Label(Fill("Label", tutorial.GetGameObject()), Localized("LevelPanelTutorial"), 24, kGold,
          Text::AlignmentEnum::MiddleCenter, true);
    GameObject& looks = Fill("Looks", background).GetGameObject();
    // The leaderboard's place, filled by its view when the level's scores are loaded.
    GameObject& leaderboard =
        Centered(LevelPanel::kLeaderboardSlotName, background, {0, -172}, {cardSize.x - 40, 120})
            .GetGameObject();
    // The panel's buttons, in a row others may add to (laid out from the centre).
    RectTransform& buttons =
        Centered(LevelPanel::kButtonsRowName, background, {0, -296}, {cardSize.x - 40, 96});
    RectTransform& playRect = Centered("PlayButton", buttons.GetGameObject(), {0, 0}, {250, 88});
    Button& play = MakeButton(playRect, kAccent);
    Picture(Node("Icon", playRect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {26, 0}, {46, 46}),
            "icon_play", kBackground);
    RectTransform& playLabel = Fill("Label", playRect.GetGameObject());
    playLabel.SetOffsetMin({80, 0});
    playLabel.SetOffsetMax({-20, 0});
    Label(playLabel, Localized("LevelPanelPlay"), 34, kBackground, Text::AlignmentEnum::MiddleCenter, true);
    // A locked level shows a muted lock in Play's place; pressing it says what the level lacks.
    RectTransform& lockedRect = Centered("LockedButton", buttons.GetGameObject(), {0, 0}, {250, 88});
    Button& locked = MakeButton(lockedRect, kRow);
    locked.SetColors(DarkRowButtonColors(locked.Colors()));
    Picture(Centered("Icon", lockedRect.GetGameObject(), {0, 0}, {56, 56}), "lock_closed", Color::White());
    // The Unlock clip fades the whole row through this group.
    buttons.GetGameObject().AddComponent<CanvasGroup>();
    // Beside Play, when the level has a kept best run: watching it again.
    RectTransform& watchRect =
        Centered("WatchBestRunButton", buttons.GetGameObject(),
                 {125.0f - WatchBestRunPanelButton::kMainButtonShift + 60.0f, 0}, {96, 88});
    // With Play moved left by kMainButtonShift, its right edge is at 125 - kMainButtonShift. This
    // button's centre is 60 further and its half width is 48, so the gap is 12.
    Button& watch = MakeButton(watchRect, kRow);
    // Keys and pads reach it from the leaderboard's button; sideways and up go back to the row.
    watch.SetNavigation(Selectable::NavigationEnum::None);
    watch.SetColors(DarkRowButtonColors(watch.Colors()));
    watchRect.GetGameObject().AddComponent<LeaderBoardButtonEventHandler>();
    Picture(Centered("Icon", watchRect.GetGameObject(), {0, 0}, {50, 50}), "icon_restart", kInk);

    LevelPanel& panel = root.AddComponent<LevelPanel>();
    LevelPanel::Parts parts;
    parts.levelStateAnimator = &stateAnimator;
    parts.levelNameText = &name;
    parts.levelNumberText = &number;
    parts.tutorialIndicator = &tutorial.GetGameObject();
    parts.backgroundCanvasGroup = &group;
    parts.looksParent = &looks;
    parts.leaderboardSlot = &leaderboard;
    parts.mainButton = &play;
    parts.lockedButton = &locked;
    // These four strings have to be the names under which RegisterLevelPanelTemplates registers
    // the looks.
    parts.finishedLevelTemplate = "FinishedLevelLook";
    parts.finishedTutorialTemplate = "FinishedTutorial";
    parts.lockedTemplate = "LockedLevel";
    parts.unfinishedTemplate = "UnfinishedLevel";
    panel.SetParts(parts);
    root.AddComponent<WatchBestRunPanelButton>().SetParts(&panel, &watch, &playRect);
    panel.SetStateController(
        "Unlock", StateController("Unlock", "LockedLevel", "UnfinishedLevel", "UnlockLockSound", true),
        kStateClipSeconds);
    panel.SetStateController("FinishLevel",
                             StateController("FinishLevel", "UnfinishedLevel", "FinishedLevel", nullptr),
                             kStateClipSeconds);
    panel.SetStateController(
        "FinishTutorial", StateController("FinishTutorial", "UnfinishedLevel", "FinishedTutorial", nullptr),
        kStateClipSeconds);
}

}  // namespace

// One builder makes both panels; the narrow card is 400 wide, not 420, and so the name, the
// leaderboard's slot and the buttons' row are 360, not 380.
void RegisterLevelPanelTemplates(Templates& templates) {
    templates.Register("LevelPanel", [](GameObject& root) { BuildPanel(root, false); });
    templates.Register("LevelPanelNarrow", [](GameObject& root) { BuildPanel(root, true); });
    templates.Register("LockedLevel", &BuildLocked);
    templates.Register("UnfinishedLevel", &BuildUnfinished);
    templates.Register("FinishedLevelLook", &BuildFinishedLevel);
    templates.Register("FinishedTutorial", &BuildFinishedTutorial);
}

}  // namespace game
