/*
 * Shows the indicator while a cloud operation runs and hides it afterwards. The factory builds
 * canvas, icon and label in code and hands them to the component, whose Awake claims the
 * per-application instance and subscribes to the facade's start and finish events. A start event
 * reaches Show with a localized word, a finish event reaches Hide, and Update animates the icon
 * only in between. Hiding just sets the group's alpha to zero, so the same objects serve the next
 * operation.
 */
#include "game/services/TavrinCloudStatusDisplay.h"

#include <cmath>

#include "game/localization/LocalizationManager.h"
#include "game/services/TavrinCloud.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
struct DisplayState {
    platform::Ref<TavrinCloudStatusDisplay> instance;
};
DisplayState& State() { return platform::Application::Current().Statics<DisplayState>(); }
}  // namespace

TavrinCloudStatusDisplay* TavrinCloudStatusDisplay::Instance() { return State().instance.Get(); }

void TavrinCloudStatusDisplay::Awake() {
    DisplayState& state = State();
    // A duplicate leaves before it subscribes, so only the display already registered reacts to
    // the cloud events.
    if (state.instance && state.instance.Get() != this) {
        platform::Destroy(GetGameObject());
        return;
    }
    state.instance = this;
    // Climbs to the topmost ancestor, so that the whole hierarchy holding the indicator is kept,
    // not just this object.
    platform::Transform* root = &GetGameObject().GetTransform();
    while (root->Parent()) root = root->Parent();
    platform::DontDestroyOnLoad(root->GetGameObject());
    // The callbacks hold this reference instead of a bare `this` and test it on each event, so one
    // that fires after the display is gone does nothing.
    platform::Ref<TavrinCloudStatusDisplay> self(this);
    const auto start = [self](void (TavrinCloudStatusDisplay::*show)()) {
        return [self, show] {
            if (TavrinCloudStatusDisplay* display = self.Get()) (display->*show)();
        };
    };
    const auto hide = [self](bool success) {
        if (TavrinCloudStatusDisplay* display = self.Get()) display->Hide(success);
    };
    _subscriptions.push_back(
        TavrinCloud::GameDataSaveStart().Subscribe(start(&TavrinCloudStatusDisplay::OnGameDataSaveStart)));
    _subscriptions.push_back(
        TavrinCloud::GameDataLoadStart().Subscribe(start(&TavrinCloudStatusDisplay::OnGameDataLoadStart)));
    _subscriptions.push_back(TavrinCloud::GameDataDeleteStart().Subscribe(
        start(&TavrinCloudStatusDisplay::OnGameDataDeleteStart)));
    _subscriptions.push_back(TavrinCloud::GameDataSaveFinish().Subscribe(hide));
    _subscriptions.push_back(TavrinCloud::GameDataLoadFinish().Subscribe(hide));
    _subscriptions.push_back(TavrinCloud::GameDataDeleteFinish().Subscribe(hide));
    Hide(true);
}

void TavrinCloudStatusDisplay::OnGameDataSaveStart() {
    Show(VXLocalization::LocalizationManager::LocalizedString("CloudIndicatorSave"));
}
void TavrinCloudStatusDisplay::OnGameDataLoadStart() {
    Show(VXLocalization::LocalizationManager::LocalizedString("CloudIndicatorLoad"));
}
void TavrinCloudStatusDisplay::OnGameDataDeleteStart() {
    Show(VXLocalization::LocalizationManager::LocalizedString("CloudIndicatorDelete"));
}

void TavrinCloudStatusDisplay::Show(const std::string& what) {
    // A start that arrives while another word is showing simply replaces that word; the icon turns
    // from upright again.
    _active = true;
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
    if (text) text->SetText(what);
    if (icon) icon->GetGameObject().GetTransform().SetLocalEulerAngles({0, 0, 0});
}

// Success and failure look the same here. Clearing the flag also stops the animation in Update.
void TavrinCloudStatusDisplay::Hide(bool /*success*/) {
    _active = false;
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}

void TavrinCloudStatusDisplay::Update() {
    if (!_active || !icon) return;
    platform::Transform& transform = icon->GetGameObject().GetTransform();
    platform::Vector3 angles = transform.LocalEulerAngles();
    // Scaling by the frame time keeps the speed independent of the frame rate: at 180 degrees a
    // second, a frame of 1/60 s adds 3 degrees.
    angles.z += rotationSpeed * static_cast<float>(platform::Time::DeltaTime());
    transform.SetLocalEulerAngles(angles);
    // The sine is mapped to 0.5..1.5 and capped at 1 below, so the icon never fades under half: a
    // sine of -1 gives 0.5, -0.5 gives 0.75, and 0 or more gives 1. `blinkSpeed` is in radians a
    // second; at 6 a full cycle takes about 1.05 s.
    const float alpha =
        (std::sin(static_cast<float>(platform::Time::TimeSinceLevelLoad()) * blinkSpeed) + 1.0f) * 0.5f +
        0.5f;
    icon->SetColor({1, 1, 1, std::min(alpha, 1.0f)});
}

TavrinCloudStatusDisplay& MakeTavrinCloudStatusDisplay() {
    if (TavrinCloudStatusDisplay* existing = TavrinCloudStatusDisplay::Instance()) return *existing;
    using namespace platform;
    GameObject& root = GameObject::Create("TavrinCloudStatusDisplay");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(800);
    GameObject& box = GameObject::Create("Status", &root);
    // Wide enough for the longest word of the shipped languages ("ELIMINAZIONE").
    box.AddComponent<RectTransform>().Set({1, 0}, {1, 0}, {1, 0}, {-36, 32}, {380, 56});
    CanvasGroup& group = box.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    GameObject& iconObject = GameObject::Create("Icon", &box);
    iconObject.AddComponent<RectTransform>().Set({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-24, 0}, {40, 40});
    Image& icon = iconObject.AddComponent<Image>();
    icon.SetSprite(ShapeSprites::Ring(40, 8));
    icon.SetRaycastTarget(false);
    GameObject& label = GameObject::Create("Text", &box);
    label.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-60, 0});
    Text& text = label.AddComponent<Text>();
    text.SetFont(Font::Bold());
    text.SetFontSize(26);
    text.SetAlignment(Text::AlignmentEnum::MiddleRight);
    text.SetColor({1, 1, 1, 0.9f});
    text.SetRaycastTarget(false);
    TavrinCloudStatusDisplay& display = root.AddComponent<TavrinCloudStatusDisplay>();
    display.text = &text;
    display.canvasGroup = &group;
    display.icon = &icon;
    display.rotationSpeed = 180.0f;
    display.blinkSpeed = 6.0f;
    // Hidden again now that the group is assigned: while `canvasGroup` is null, Hide can only
    // clear the flag.
    display.Hide(true);
    return display;
}

}  // namespace game
