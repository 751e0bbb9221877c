/*
 * Builds the menu screen where the player picks a world, and registers the template for the lock
 * that lies over a world's picture. The scene function reads the worlds and the player's records
 * from the game data, makes one panel per world in a row, and adds the alerts. Along the way it
 * collects pointers to these pieces in one structure, which the selection manager receives at the
 * end. Button presses go to the manager or to the count's controller, and a row too wide for the
 * screen also gets a component that scrolls to the selected panel.
 */
#include <algorithm>
#include <cctype>

#include "game/data/GameDataManager.h"
#include "game/localization/LocalizationManager.h"
#include "game/menus/QuillibarCountController.h"
#include "game/menus/SimpleAlertController.h"
#include "game/menus/WorldLock.h"
#include "game/menus/WorldPanel.h"
#include "game/menus/WorldSelectionManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/InterfaceStyle.h"
#include "scenes/MenuScenes.h"
#include "scenes/MenuScreen.h"
#include "scenes/MenuWidgets.h"

namespace game {

namespace {

using namespace platform;
using namespace InterfaceStyle;
using Curve = AnimationCurve;
using AC = AnimatorController;

// Joins the registration below with WorldPanel::Setup, which is given the same name for each
// panel.
constexpr const char* kWorldLockTemplate = "WorldLock";
constexpr float kUnlockSeconds = 0.9f;
constexpr float kPanelWidth = 400;
constexpr float kPanelGap = 40;

// The lock over a world's picture: a dark veil and the closed lock, which swells, turns and
// fades when it opens.
void BuildWorldLock(GameObject& root) {
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The last track of the unlock clip drives this group's alpha, fading the veil and the icon
    // together.
    root.AddComponent<CanvasGroup>();
    // Rounded like the thumbnails (their corners are cut to the panels' radius), so no dark
    // square corners stand out past the picture.
    Image& veil = Panel(rect, {0.02f, 0.03f, 0.07f, 0.62f}, Sprites::Get().rounded);
    // Lets presses on the dark area through to the world's button underneath.
    veil.SetRaycastTarget(false);
    Picture(Node("Icon", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120}),
            "lock_closed.png", Color::White());
    // With 0.9 seconds in all, the icon grows to 1.5 times its size and turns by -20 degrees until
    // 0.54 s, while the whole lock fades from 0.315 s to 0.9 s. The tracks find their target by
    // path: "Icon" must match the child's name above, and the empty path is the root. The event
    // fires at the very end, when nothing is visible any more.
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Unlock", kUnlockSeconds)
        .AddTrack("Unlock", "Icon", "localScale.x", Curve::EaseInOut(0, 1, kUnlockSeconds * 0.6f, 1.5f))
        .AddTrack("Unlock", "Icon", "localScale.y", Curve::EaseInOut(0, 1, kUnlockSeconds * 0.6f, 1.5f))
        .AddTrack("Unlock", "Icon", "localEulerAngles.z", Curve::EaseInOut(0, 0, kUnlockSeconds * 0.6f, -20))
        .AddTrack("Unlock", "", "alpha", Curve::EaseInOut(kUnlockSeconds * 0.35f, 1, kUnlockSeconds, 0))
        .AddEvent("Unlock", kUnlockSeconds, WorldLock::kUnlockFinishedEvent);
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(c);
    // Off until the lock opens: only then does the unlock clip play.
    animator.SetEnabled(false);
    root.AddComponent<WorldLock>().SetAnimator(&animator, kUnlockSeconds);
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char first.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Keeps the selected world panel inside the row's view when the row is wider than the screen.
class WorldRowFollow : public Component {
public:
    void Set(ScrollRect* scroll, float panelStep, int count) {
        _scroll = scroll;
        _step = panelStep;
        _count = count;
    }
    void LateUpdate() override {
        ScrollRect* scroll = _scroll.Get();
        EventSystem* events = EventSystem::Current();
        GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
        // A count of one or less would make the division below divide by zero or less, and such a
        // row has nothing to follow.
        if (!scroll || !selected || _count <= 1) return;
        for (int w = 0; w < _count; ++w)
            if (selected->Name() == "WorldPanel" + std::to_string(w)) {
                // Spreads the panels evenly over the scroll range 0 to 1: of five worlds, panel 0
                // gives 0, panel 2 gives 0.5 and panel 4 gives 1.
                const float wanted = static_cast<float>(w) / static_cast<float>(_count - 1);
                const float now = scroll->HorizontalNormalizedPosition();
                // Each frame covers a quarter of the remaining way, so going from 0 to 1 passes
                // 0.25 and then about 0.44, and stops within 0.001 of the goal. A drag is left
                // alone, but once it ends the row glides back to the panel that is still selected.
                if (std::abs(wanted - now) > 0.001f && !scroll->IsDragging())
                    scroll->SetHorizontalNormalizedPosition(now + (wanted - now) * 0.25f);
            }
    }

private:
    Ref<ScrollRect> _scroll;
    float _step = 0;
    int _count = 0;
};

}  // namespace

void RegisterWorldLockTemplate(Templates& templates) {
    templates.Register(kWorldLockTemplate, &BuildWorldLock);
}

void BuildWorldSelectionScene(Scene&) {
    MenuScreen::Parts parts = MenuScreen::Build("WorldSelection", true);
    GameObject& screen = *parts.screen;
    WorldSelectionManager& manager = screen.AddComponent<WorldSelectionManager>();
    MenuScreen::Title(screen, Localized("WorldSelectionTitle"));
    MenuScreen::BackButton(screen, [&manager] { manager.BackButtonPressed(); });

    // The count of completed objectives, top right; pressing it explains them.
    const MenuWidgets::CountButton countWidget =
        MenuWidgets::QuillibarCount(screen, {-160, -105}, "quill.png");
    Button& countButton = countWidget.button;
    MenuScreen::SetStrongFocus(countButton);
    QuillibarCountController& count = countWidget.controller;
    // The handler runs long after this function returns. That works because count is a reference
    // to a component, so the capture refers to the component and not to a local.
    manager.KeepSubscription(countButton.OnClick().Subscribe([&count] { count.ButtonPressed(); }));

    WorldSelectionManager::Parts managerParts;
    managerParts.animator = parts.animator;
    managerParts.eventSystem = parts.events;
    managerParts.screenGroup = screen.GetComponent<CanvasGroup>();
    managerParts.quillibarCountController = &count;

    // The worlds in a row that scrolls sideways when it is wider than the screen.
    GameDataManager* data = GameDataManager::Instance();
    // Without game data the count is 0, so the loop below, which uses data, does not run.
    const int worlds = data ? data->NumberOfWorlds() : 0;
    RectTransform& view = Node("Worlds", screen, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -40}, {-160, 620});
    // Each panel takes 440 units and the last has no gap after it: four worlds need 1720 and fit,
    // five need 2160 and scroll.
    const float rowWidth = static_cast<float>(worlds) * (kPanelWidth + kPanelGap) - kPanelGap;
    // Anchored to the middle of the view, so a row that fits is centred.
    RectTransform& row =
        Node("Row", view.GetGameObject(), {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {rowWidth, 0});
    // The narrowest screen (16:9) has 1760 units between the margins: more worlds scroll.
    if (rowWidth > 1760.0f) {
        view.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
        view.GetGameObject().AddComponent<RectMask2D>();
        ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll.SetVertical(false);
        scroll.SetMovementType(ScrollRect::MovementTypeEnum::Clamped);
        scroll.SetContent(&row);
        view.GetGameObject().AddComponent<WorldRowFollow>().Set(&scroll, kPanelWidth + kPanelGap, worlds);
    }
    for (int w = 0; w < worlds; ++w) {
        const WorldStaticData& world = data->WorldStaticData(w);
        // WorldRowFollow recognises the selected panel by this exact name, so both places must
        // build it alike.
        const std::string panelName = "WorldPanel" + std::to_string(w);
        RectTransform& rect =
            Node(panelName.c_str(), row.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                 {static_cast<float>(w) * (kPanelWidth + kPanelGap), 0}, {kPanelWidth, 540});
        Button& button = MakeButton(rect, kPanel);
        MenuScreen::SetStrongFocus(button);
        // Relies on MakeButton having put an Image on the button's own object.
        button.GetGameObject().GetComponent<Image>()->SetSprite(Sprites::Get().rounded);
        GameObject& p = rect.GetGameObject();
        RectTransform& pictureRect =
            Node("Picture", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {360, 203});
        // A world named "Forest" would look for "thumb_forest.png". The existence check needs the
        // "ui/" folder in front, while Picture takes the bare file name. Without a thumbnail a
        // plain plate fills the same rectangle, so the lock still has something to cover.
        const std::string thumbnail = "thumb_" + Lower(world.Name()) + ".png";
        if (Resources::Exists("ui/" + thumbnail)) {
            Picture(pictureRect, thumbnail, Color::White());
        } else {
            Panel(pictureRect, kRow, Sprites::Get().rounded).SetRaycastTarget(false);
        }
        Label(Node("Number", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -240}, {-40, 44}),
              VXLocalization::LocalizationManager::Format(Localized("WorldSelectionWorldNumber"),
                                                          {std::to_string(w + 1)}),
              30, kMuted, Text::AlignmentEnum::MiddleCenter);
        Label(Node("Name", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -290}, {-40, 60}),
              Localized("WorldName" + world.Name()), 42, kInk, Text::AlignmentEnum::MiddleCenter, true);
        // What the player has done here: finished levels and completed objectives.
        const WorldDynamicData& records = data->WorldDynamicDataForCurrenctPlayer(w);
        const int levels = world.NumberOfLevels();
        int finished = 0;
        for (int l = 0; l < levels; ++l)
            finished += data->LevelDynamicDataForCurrentPlayer(w, l)->IsFinished() ? 1 : 0;
        Label(Node("Levels", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -360}, {-40, 76}),
              VXLocalization::LocalizationManager::Format(
                  MenuWidgets::KeepNumbersWithWords(Localized("WorldSelectionLevels")),
                  {std::to_string(finished), std::to_string(levels)}),
              28, kInk, Text::AlignmentEnum::MiddleCenter);
        RectTransform& quills = Node("Quills", p, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -450}, {240, 60});
        RectTransform& quill =
            Node("Quill", quills.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {52, 52});
        Picture(quill, "quill.png", Color::White());
        // The total counts three objectives for each level, so a world with 10 levels shows its
        // count out of 30.
        const int objectives = records.NumberOfCompletedObjectives();
        Text& count =
            Label(Node("Count", quills.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {74, 0}, {-74, 0}),
                  std::to_string(objectives) + " / " + std::to_string(3 * levels), 34, kGold,
                  Text::AlignmentEnum::MiddleLeft, true);
        MenuWidgets::CentreIconAndLabel(quill, count, 12);
        WorldPanel& panel = p.AddComponent<WorldPanel>();
        panel.Setup(kWorldLockTemplate, &pictureRect.GetGameObject());
        // Added in world order, so a panel's place in the list equals the index its button
        // reports.
        managerParts.worldPanels.push_back(&panel);
        // The index is captured by value, as w changes with each pass and is gone when the button
        // is pressed.
        manager.KeepSubscription(
            button.OnClick().Subscribe([&manager, w] { manager.WorldButtonPressed(w); }));
        if (w == 0) parts.events->SetFirstSelectedGameObject(&p);
    }

    GameObject& alerts = Fill("Alerts", *parts.canvas).GetGameObject();
    const MenuWidgets::AlertLayout layout{
        .cardWidth = 1000, .textSize = 34, .buttonWidth = 420, .labelInset = 10};
    managerParts.quillibarsCountAlert =
        &MenuWidgets::Alert(alerts, "QuillibarsCountAlert", Localized("LevelSelectionCountAlert"),
                            "quill.png", Localized("AlertOk"), layout);
    managerParts.recommendPlayingWorld1BeforeHalloweenAlert =
        &MenuWidgets::Alert(alerts, "RecommendationAlert", Localized("WorldSelectionRecommendation"),
                            "icon_play.png", Localized("WorldSelectionPlayAnyway"), layout);
    SimpleAlertController& locked =
        MenuWidgets::Alert(alerts, "LockedWorldAlert", "", "lock_closed.png", Localized("AlertOk"), layout);
    managerParts.lockedWorldAlert = &locked;
    // Looks for the text by the child names "Card" and "Message", which must match those
    // MenuWidgets::Alert gives. If either is missing, the member keeps its initial value.
    if (Transform* card = locked.GetTransform().Find("Card"))
        if (Transform* message = card->Find("Message"))
            managerParts.lockedWorldAlertMessage = message->GetGameObject().GetComponent<Text>();
    // Comes after the panels and alerts are built, because the structure has to be complete when
    // the manager receives it.
    manager.SetParts(managerParts);
    MenuScreen::Finish(parts);
}

}  // namespace game
