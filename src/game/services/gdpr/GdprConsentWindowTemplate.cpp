/*
 * Builds the consent window's object tree in code and registers the builder as a template.
 * `RegisterGdprConsentWindowTemplate` hands `Build` to the template registry; when run on a root
 * object, `Build` adds the canvas, then the backdrop, then the panel with its labels and buttons.
 * `TopLeft` places each element, and `Label` and `MakeButton` dress it. The labels end up as
 * pointers in the `GdprConsentPopupWindow` on the root, which also receives the button clicks.
 */
#include "game/services/gdpr/GdprConsentWindowTemplate.h"

#include "game/services/gdpr/GdprConsentPopupWindow.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using namespace platform;
using Align = Text::AlignmentEnum;

constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 0.72f};
constexpr Color kPanel{0.133f, 0.169f, 0.271f, 1};
constexpr Color kRow{0.176f, 0.220f, 0.345f, 1};
constexpr Color kAccent{0.310f, 0.765f, 0.969f, 1};
constexpr Color kInk{0.933f, 0.949f, 1.0f, 1};
constexpr Color kMuted{0.604f, 0.647f, 0.769f, 1};
constexpr Color kDark{0.086f, 0.110f, 0.180f, 1};
constexpr int kSortOrder = 900;  // above the game's screens, below the games service's own
constexpr float kWidth = 1120, kHeight = 610;

// Anchors and pivot all sit at the parent's upper left corner, and y is negated, so callers give
// positions as distances right and down from that corner.
RectTransform& TopLeft(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.Set({0, 1}, {0, 1}, {0, 1}, {position.x, -position.y}, size);
    return rect;
}

// Adds the text to the object that owns `rect`. It is no raycast target, so a caption lying over a
// button does not catch the tap meant for the button.
Text& Label(RectTransform& rect, float size, Color color, Align alignment, bool bold = false) {
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    if (bold) text.SetFont(Font::Bold());
    return text;
}

// The caption is a child object, returned through `caption` so that the caller can bind it
// straight to a field of the window. It is created without text.
Button& MakeButton(GameObject& parent, const char* name, Vector2 position, Vector2 size, Color face,
                   Color ink, Text*& caption) {
    RectTransform& rect = TopLeft(name, parent, position, size);
    Image& image = rect.GetGameObject().AddComponent<Image>();
    // Sliced drawing keeps the rounded corners in shape when the sprite is stretched to the
    // button's size.
    image.SetSprite(ShapeSprites::RoundedRect(34));
    image.SetType(Image::TypeEnum::Sliced);
    image.SetColor(face);
    Button& button = rect.GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.highlightedColor = {1.1f, 1.1f, 1.1f, 1};
    colors.selectedColor = {1.15f, 1.15f, 1.15f, 1};
    colors.pressedColor = {0.72f, 0.72f, 0.72f, 1};
    colors.fadeDuration = 0.08f;
    button.SetColors(colors);
    GameObject& label = GameObject::Create("Label", &rect.GetGameObject());
    RectTransform& labelRect = label.AddComponent<RectTransform>();
    labelRect.Stretch(8);
    caption = &Label(labelRect, 30, ink, Align::MiddleCenter, true);
    return button;
}

void Build(GameObject& root) {
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1920, 1080});
    canvas.SetMatchWidthOrHeight(0.5f);
    canvas.SetSortOrder(kSortOrder);
    GameObject& backdrop = GameObject::Create("Backdrop", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().SetColor(kBackdrop);  // takes the taps meant for the game behind

    GameObject& panel = GameObject::Create("Panel", &root);
    panel.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                            {kWidth, kHeight});
    Image& face = panel.AddComponent<Image>();
    face.SetSprite(ShapeSprites::RoundedRect(26));
    face.SetType(Image::TypeEnum::Sliced);
    face.SetColor(kPanel);

    // The window component sits on the root, while the labels it points to belong to children of
    // the panel, so they share the root's object tree.
    GdprConsentPopupWindow& window = root.AddComponent<GdprConsentPopupWindow>();
    // A margin of 72 on both sides leaves 1120 - 144 = 976 for the text. Counted from the panel's
    // top, the text boxes end at 126, 276, 364 and 412; a taller one must push down those below
    // it.
    const float inner = kWidth - 2 * 72;
    window.TitleLabel =
        &Label(TopLeft("Title", panel, {72, 56}, {inner, 70}), 52, kInk, Align::MiddleLeft, true);
    window.Message1Label =
        &Label(TopLeft("Message1", panel, {72, 146}, {inner, 130}), 32, kInk, Align::UpperLeft);
    window.Message2Label =
        &Label(TopLeft("Message2", panel, {72, 284}, {inner, 80}), 28, kMuted, Align::UpperLeft);
    window.AgeLabel = &Label(TopLeft("Age", panel, {72, 372}, {inner, 40}), 26, kMuted, Align::MiddleLeft);
    window.AgeLabel->SetText("I am 16 or older.");

    // 610 - 72 - 84 = 454: the buttons are 84 high and end 72 above the panel's lower edge.
    const float buttonsY = kHeight - 72 - 84;
    // The privacy button takes what the answers leave of the row: "Конфиденциальность" is long.
    constexpr float kAnswerWidth = 230, kGap = 24;
    // The width is 976 - 2 * 254 - 8 = 460, so the button spans 72 to 532 and leaves 32 before the
    // No button at 564.
    Button& privacy =
        MakeButton(panel, "PrivacyButton", {72, buttonsY}, {inner - 2 * (kAnswerWidth + kGap) - 8, 84}, kRow,
                   kAccent, window.PrivacyButtonLabel);
    Button& no = MakeButton(panel, "NoButton", {kWidth - 72 - kAnswerWidth - kGap - kAnswerWidth, buttonsY},
                            {kAnswerWidth, 84}, kRow, kInk, window.NoButtonLabel);
    window.NoButtonLabel->SetText("No");
    // Yes spans 818 to 1048, level with the right margin, and No ends 24 before it at 794. Its
    // caption stays without text here, as do the title, both messages and the privacy caption.
    Button& yes = MakeButton(panel, "YesButton", {kWidth - 72 - kAnswerWidth, buttonsY}, {kAnswerWidth, 84},
                             kAccent, kDark, window.YesButtonLabel);
    // The click handlers hold this reference instead of a plain pointer and check it at each
    // click, so a click that finds no window does nothing.
    Ref<GdprConsentPopupWindow> ref(window);
    window.KeepSubscription(privacy.OnClick().Subscribe([ref] {
        if (auto* w = ref.Get()) w->PrivacyButtonClicked();
    }));
    window.KeepSubscription(no.OnClick().Subscribe([ref] {
        if (auto* w = ref.Get()) w->NoButtonClicked();
    }));
    window.KeepSubscription(yes.OnClick().Subscribe([ref] {
        if (auto* w = ref.Get()) w->YesButtonClicked();
    }));
    window.FirstSelected = &yes.GetGameObject();
    // No font overrides: the interface's fonts fall back to the CJK font for the letters they
    // lack, while the CJK font alone has no Latin digits ("16" in the age note went missing).
}

}  // namespace

// An existing registration under this name is kept, so a second call changes nothing.
void RegisterGdprConsentWindowTemplate(Templates& templates) {
    if (!templates.Has(GdprConsentPopupWindow::kTemplateName))
        templates.Register(GdprConsentPopupWindow::kTemplateName, &Build);
}

}  // namespace game
