/*
 * Builds a screen that shows interface elements side by side and registers it with the application
 * under a scene name. One function makes the canvas and passes it to a local builder, whose
 * methods each fill one area and draw on the same small set of sprites. A component on the canvas
 * then moves one card and fades another every frame, through pointers the builder fills in. Order
 * matters twice: the motion component must exist before the list is built, and the buttons before
 * the event system is told which one is selected.
 */
#include "scenes/UIGalleryScene.h"

#include <cmath>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShapeSprites.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using namespace platform;

constexpr Color kBackground{0.086f, 0.110f, 0.180f, 1};
constexpr Color kPanel{0.133f, 0.169f, 0.271f, 1};
constexpr Color kRow{0.176f, 0.220f, 0.345f, 1};
constexpr Color kAccent{0.310f, 0.765f, 0.969f, 1};
constexpr Color kGold{1.0f, 0.784f, 0.290f, 1};
constexpr Color kPink{1.0f, 0.361f, 0.541f, 1};
constexpr Color kInk{0.933f, 0.949f, 1.0f, 1};
constexpr Color kMuted{0.604f, 0.647f, 0.769f, 1};

// Moves the panel up and down and fades the group in and out, on real time.
class GalleryMotion : public Component {
public:
    // Neither pointer is owned. Both stay null until Builder::List sets them, and Update skips
    // whichever is missing.
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    void Update() override {
        const float t = Time::UnscaledTime();
        // The offset replaces the present position, so the panel must be one that rests at {0, 0}
        // under its anchors. It swings 12 units either way, a full cycle taking about 3.1 seconds.
        if (panel) panel->SetAnchoredPosition({0, 12.0f * std::sin(t * 2.0f)});
        // Alpha runs between 0.55 - 0.45 = 0.10 and 1.0, so the group never vanishes completely. A
        // cycle takes about 4.2 seconds.
        if (group) group->SetAlpha(0.55f + 0.45f * std::cos(t * 1.5f));
    }
};

struct Builder {
    std::shared_ptr<Sprite> rounded = ShapeSprites::RoundedRect(18);
    std::shared_ptr<Sprite> pill = ShapeSprites::RoundedRect(30);
    // Bars keep round ends only with corners no larger than half their height.
    std::shared_ptr<Sprite> bar = ShapeSprites::RoundedRect(14);
    // Corner 7 is half of the 14-unit slider track, as 14 above is half of the 28-unit progress
    // bar.
    std::shared_ptr<Sprite> thinBar = ShapeSprites::RoundedRect(7);
    std::shared_ptr<Sprite> disc = ShapeSprites::Disc(64);
    std::shared_ptr<Sprite> ring = ShapeSprites::Ring(200, 26);
    // Null until Controls runs. BuildUIGalleryScene dereferences it, so Controls has to come
    // before that.
    Button* selectedButton = nullptr;

    // The size is added to the span between the anchors. With equal anchors it is the plain size;
    // with anchors {0, 0} to {1, 1}, a size of {0, 0} fills the parent and {-32, -32} leaves 16
    // units free on each side of a centred child.
    RectTransform& Node(const char* name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject& object = GameObject::Create(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.Set(anchorMin, anchorMax, pivot, position, size);
        return rect;
    }
    // Placed from the parent's top-left corner.
    RectTransform& TopLeft(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
        // Interface y grows upwards, so the downward distance is negated: {60, 170} becomes an
        // anchored position of {60, -170}. The pivot is the same corner as the anchor, so a change
        // of size leaves that corner in place.
        return Node(name, parent, {0, 1}, {0, 1}, {0, 1}, {position.x, -position.y}, size);
    }
    // Sliced drawing keeps the rounded corners at their own size while the middle stretches, so
    // one sprite serves both the 56-unit toggle box and the 850-unit panels.
    Image& Panel(RectTransform& rect, Color color, const std::shared_ptr<Sprite>& sprite) {
        Image& image = rect.GetGameObject().AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetType(Image::TypeEnum::Sliced);
        image.SetColor(color);
        return image;
    }
    Text& Label(RectTransform& rect, std::string_view content, float size, Color color,
                Text::AlignmentEnum alignment = Text::AlignmentEnum::UpperLeft, bool bold = false) {
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(size);
        text.SetColor(color);
        text.SetAlignment(alignment);
        // Text must not catch the pointer, or a caption lying over a button would be hit in place
        // of the button's image.
        text.SetRaycastTarget(false);
        if (bold) text.SetFont(Font::Bold());
        return text;
    }
    // The title sits 32 right and 24 down from the corner of the object it is given. Controls
    // wraps each further heading in its own node, so the one at y 290 shows its title at 314.
    Text& Heading(GameObject& panel, const char* title) {
        return Label(TopLeft("Heading", panel, {32, 24}, {500, 44}), title, 30, kMuted,
                     Text::AlignmentEnum::UpperLeft, true);
    }
    Button& MakeButton(GameObject& parent, const char* name, const char* caption, Vector2 position,
                       Color color) {
        RectTransform& rect = TopLeft(name, parent, position, {236, 72});
        Panel(rect, color, pill);
        Button& button = rect.GetGameObject().AddComponent<Button>();
        ColorBlock colors;
        // These colours multiply the button's own, so values above 1 lighten it and values below 1
        // darken it, whichever colour the caller passed.
        colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1};
        colors.pressedColor = {0.72f, 0.72f, 0.72f, 1};
        colors.selectedColor = {1.3f, 1.3f, 1.03f, 1};  // clearly lighter: a pad player sees where they are
        colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
        colors.fadeDuration = 0.08f;
        button.SetColors(colors);
        Text& text = Label(Node("Label", rect.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
                           caption, 30, kBackground, Text::AlignmentEnum::MiddleCenter, true);
        (void)text;
        return button;
    }

    // The interface art (drawn for 3840x2160), shown here at a fraction of its size.
    void Art(GameObject& canvas) {
        const char* pictures[] = {"ui/medal_gold", "ui/medal_silver", "ui/medal_bronze", "ui/medal_none",
                                  "ui/lock_closed"};
        // Each picture takes 100 units, 90 for itself and 10 for the gap. The first starts at 1370
        // and the last ends at 1860, level with the right edge of the list panel. The 5 is the
        // length of the array above and must change with it.
        float x = 1860 - 5 * 100 + 10;
        for (const char* picture : pictures) {
            Image& image = TopLeft("Art", canvas, {x, 56}, {90, 90}).GetGameObject().AddComponent<Image>();
            image.SetSprite(Sprite::Load(picture));
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            x += 100;
        }
    }

    void Texts(GameObject& canvas) {
        RectTransform& panel = TopLeft("TextsPanel", canvas, {60, 170}, {600, 850});
        Panel(panel, kPanel, rounded);
        GameObject& p = panel.GetGameObject();
        Heading(p, "TEXT");
        struct Line {
            const char* language;
            const char* text;
        };
        const Line lines[] = {
            {"English", "Tap to jump, hold to jump higher."}, {"Deutsch", "Tippen und halten zum Springen."},
            {"Русский", "Нажми, чтобы прыгнуть выше."},       {"Ελληνικά", "Πάτησε για να πηδήξεις."},
            {"日本語", "タップしてジャンプ、長押しで高く。"}, {"中文", "点击跳跃，按住跳得更高。"},
        };
        // Each language takes 86 units, with its sample 28 below its name. Six of them move y from
        // 90 to 606, and the two blocks after the loop are placed from there, so another entry
        // pushes them further down the 850-unit panel.
        float y = 90;
        for (const Line& line : lines) {
            Label(TopLeft("Language", p, {32, y}, {536, 26}), line.language, 22, kAccent);
            Label(TopLeft("Sample", p, {32, y + 28}, {536, 40}), line.text, 28, kInk);
            y += 86;
        }
        Label(
            TopLeft("Markup", p, {32, y + 6}, {536, 120}),
            "<color=#FFC84A>Gold</color> in <size=44>12.35</size> s\n<color=#FF5C8A>3</color> of 3 crystals, "
            "<color=#4FC3F7>no switch</color>",
            30, kInk);
        Label(TopLeft("Wrapped", p, {32, y + 118}, {536, 90}),
              "Long lines wrap at spaces inside their rectangle and the height follows.", 24, kMuted);
    }

    void Controls(GameObject& canvas) {
        RectTransform& panel = TopLeft("ControlsPanel", canvas, {700, 170}, {560, 850});
        Panel(panel, kPanel, rounded);
        GameObject& p = panel.GetGameObject();
        Heading(p, "BUTTONS");
        MakeButton(p, "PlayButton", "Play", {32, 90}, kAccent);
        MakeButton(p, "ShopButton", "Shop", {292, 90}, kGold);
        Button& locked = MakeButton(p, "LockedButton", "Locked", {32, 186}, kPink);
        locked.SetInteractable(false);
        selectedButton = &MakeButton(p, "SelectedButton", "Selected", {292, 186}, kAccent);

        Heading(TopLeft("ToggleHeading", p, {0, 290}, {560, 60}).GetGameObject(), "TOGGLE AND SLIDER");
        RectTransform& toggleRect = TopLeft("FlipToggle", p, {32, 380}, {496, 56});
        // An invisible image covers the whole row, so a press on the caption, which ignores the
        // pointer, still lands on the toggle.
        Image& hit = toggleRect.GetGameObject().AddComponent<Image>();
        hit.SetColor(Color::Clear());
        Toggle& toggle = toggleRect.GetGameObject().AddComponent<Toggle>();
        toggle.SetTransition(Selectable::TransitionEnum::None);
        RectTransform& box =
            Node("Box", toggleRect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {56, 56});
        Panel(box, kRow, rounded);
        RectTransform& check =
            Node("Check", box.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
        Image& checkImage = check.GetGameObject().AddComponent<Image>();
        checkImage.SetSprite(disc);
        checkImage.SetColor(kAccent);
        toggle.SetCheckGraphic(&checkImage);
        toggle.SetIsOnWithoutNotify(true);
        Label(Node("Label", toggleRect.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {76, 0}, {-76, 0}),
              "Flip controls", 28, kInk, Text::AlignmentEnum::MiddleLeft);

        RectTransform& sliderRect = TopLeft("MusicSlider", p, {32, 470}, {496, 44});
        Slider& slider = sliderRect.GetGameObject().AddComponent<Slider>();
        Image& track = Panel(
            Node("Track", sliderRect.GetGameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 14}),
            kRow, thinBar);
        (void)track;
        RectTransform& fill =
            Node("Fill", sliderRect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 14});
        Panel(fill, kAccent, thinBar);
        RectTransform& handle =
            Node("Handle", sliderRect.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
        Image& knob = handle.GetGameObject().AddComponent<Image>();
        knob.SetSprite(disc);
        knob.SetColor(kInk);
        sliderRect.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
        slider.SetTargetGraphic(&knob);
        slider.SetFillRect(&fill);
        slider.SetHandleRect(&handle);
        // Set after the fill and the handle are attached, so that the slider has both parts to
        // place for this value.
        slider.SetValue(0.6f);

        Heading(TopLeft("FillHeading", p, {0, 560}, {560, 60}).GetGameObject(), "FILLS");
        RectTransform& progressBar = TopLeft("ProgressBar", p, {32, 650}, {300, 28});
        Panel(progressBar, kRow, bar);
        RectTransform& barFill =
            Node("ProgressFill", progressBar.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image& progress = barFill.GetGameObject().AddComponent<Image>();
        progress.SetColor(kGold);
        progress.SetType(Image::TypeEnum::Filled);
        progress.SetFillMethod(Image::FillMethodEnum::Horizontal);
        // The caption below is plain text and does not follow the fill, so 0.65 here and the 65
        // there must change together. The same goes for the ring's 0.7.
        progress.SetFillAmount(0.65f);
        Label(TopLeft("ProgressLabel", p, {32, 690}, {300, 40}), "65 %", 26, kMuted);
        RectTransform& ringRect = TopLeft("Ring", p, {368, 620}, {160, 160});
        Image& back = ringRect.GetGameObject().AddComponent<Image>();
        back.SetSprite(ring);
        back.SetColor(kRow);
        // Stretched over the back ring and drawn with the same sprite, so the coloured arc lies
        // exactly on the ring behind it.
        RectTransform& ringFill =
            Node("RingFill", ringRect.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image& radial = ringFill.GetGameObject().AddComponent<Image>();
        radial.SetSprite(ring);
        radial.SetColor(kPink);
        radial.SetType(Image::TypeEnum::Filled);
        radial.SetFillMethod(Image::FillMethodEnum::Radial360);
        radial.SetFillOrigin(2);
        radial.SetFillAmount(0.7f);
        Label(Node("RingLabel", ringRect.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
              "70%", 32, kInk, Text::AlignmentEnum::MiddleCenter, true);
    }

    void List(GameObject& canvas, GalleryMotion& motion) {
        RectTransform& panel = TopLeft("ListPanel", canvas, {1300, 170}, {560, 600});
        Panel(panel, kPanel, rounded);
        GameObject& p = panel.GetGameObject();
        Heading(p, "SCROLL VIEW");
        // In the 560 by 600 panel this gives a view of 512 by 472. Moved 40 down, it starts 104
        // below the panel's top, clear of the heading, and ends 24 above its bottom.
        RectTransform& view = Node("Viewport", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {-48, -128});
        view.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
        // The mask cuts off rows outside the view, while the clear image lets a drag start in the
        // gaps between rows.
        view.GetGameObject().AddComponent<RectMask2D>();
        ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
        scroll.SetHorizontal(false);
        constexpr int kRows = 30;
        constexpr float kRowHeight = 64, kGap = 10;
        // Thirty rows of 64 with gaps of 10 need 30 * 74 - 10 = 2210 units, as no gap follows the
        // last row. The content hangs from the top edge of the view, so row 0 is at the top.
        RectTransform& content = Node("Content", view.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0},
                                      {0, kRows * (kRowHeight + kGap) - kGap});
        scroll.SetContent(&content);
        for (int i = 0; i < kRows; ++i) {
            RectTransform& row = Node("Row", content.GetGameObject(), {0, 1}, {1, 1}, {0.5f, 1},
                                      {0, -i * (kRowHeight + kGap)}, {0, kRowHeight});
            Panel(row, kRow, rounded);
            const std::string name = "Level 1-" + std::to_string(i + 1);
            Label(Node("Name", row.GetGameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {24, 0}, {-48, 0}), name, 28,
                  kInk, Text::AlignmentEnum::MiddleLeft);
            // Sample times worked out from the row index. The part after the point stays within 10
            // to 99, so it needs no padding: for i = 3 it is 10 + 111 % 90 = 31, giving "23.31 s".
            const std::string time = std::to_string(20 + i) + "." + std::to_string(10 + (i * 37) % 90) + " s";
            Label(Node("Time", row.GetGameObject(), {0, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {-48, 0}), time, 26,
                  i % 3 == 0 ? kGold : kMuted, Text::AlignmentEnum::MiddleRight);
        }

        RectTransform& moving = TopLeft("AnimatedPanel", canvas, {1300, 810}, {270, 210});
        // The card is a separate child because GalleryMotion overwrites the anchored position.
        // Moving the outer node instead would lose its place at {1300, 810}.
        RectTransform& card =
            Node("Card", moving.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Panel(card, kAccent, rounded);
        Label(Node("Caption", card.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -32}),
              "Moving\npanel", 32, kBackground, Text::AlignmentEnum::MiddleCenter, true);
        motion.panel = &card;

        RectTransform& fading = TopLeft("FadingGroup", canvas, {1590, 810}, {270, 210});
        // The group sits on the parent of both the card and the caption, so one alpha fades them
        // together.
        CanvasGroup& group = fading.GetGameObject().AddComponent<CanvasGroup>();
        Panel(Node("Card", fading.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), kPink,
              rounded);
        Label(Node("Caption", fading.GetGameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-32, -32}),
              "Fading\ngroup", 32, kBackground, Text::AlignmentEnum::MiddleCenter, true);
        motion.group = &group;
    }
};

}  // namespace

void BuildUIGalleryScene(Scene&) {
    GameObject& root = GameObject::Create("GalleryCanvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Builder b;
    RectTransform& background = b.Node("Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& backgroundImage = background.GetGameObject().AddComponent<Image>();
    backgroundImage.SetColor(kBackground);
    backgroundImage.SetRaycastTarget(false);
    b.Label(b.TopLeft("Title", root, {60, 48}, {1200, 80}), "Interface gallery", 60, kInk,
            Text::AlignmentEnum::UpperLeft, true);
    b.Label(b.TopLeft("Subtitle", root, {64, 118}, {1200, 40}),
            "Every element of the toolkit, drawn by the game", 26, kMuted);
    // Added before List runs, because List stores the two animated objects in it.
    GalleryMotion& motion = root.AddComponent<GalleryMotion>();
    b.Art(root);
    b.Texts(root);
    b.Controls(root);
    b.List(root, motion);
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    // The "Selected" button shows its state from the start; arrows and pads move on from it.
    events.SetFirstSelectedGameObject(&b.selectedButton->GetGameObject());
    events.SetSelectedGameObject(&b.selectedButton->GetGameObject());
}

void RegisterUIGalleryScene(Application& app) {
    app.RegisterScene(kUIGallerySceneName, &BuildUIGalleryScene);
}

}  // namespace game
