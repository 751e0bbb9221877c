/*
 * Gives the interface scenes their common look through small helpers. A builder makes a rectangle
 * with Node or Fill and passes it to Panel, Picture, Label or MakeButton, which add their
 * component to that rectangle's object and return it for further changes. Shapes and loaded art
 * are kept in one cache in the application's statics, so scenes share the sprites. Labels take
 * their font from the current language when it has one, so the language must be chosen before they
 * are made.
 */
#include "scenes/InterfaceStyle.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/localization/LocalizationManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeSprites.h"

namespace game::InterfaceStyle {

namespace {

// Art of assets/ui is drawn for a 3840x2160 screen: two pixels per canvas unit.
constexpr float kArtPixelsPerUnit = 2.0f;

// One per application, as it lives in the application's statics; it needs a current application to
// be reached.
struct Cache {
    Sprites sprites;
    // The transparent std::less<> lets Art search with a string_view without making a std::string
    // first.
    std::map<std::string, std::shared_ptr<platform::Sprite>, std::less<>> art;
};

// Makes the shapes on first use. `rounded` stands for all three in the check, so a new shape
// belongs inside this block, and `rounded` must stay among those set there.
Cache& TheCache() {
    Cache& cache = platform::Application::Current().Statics<Cache>();
    if (!cache.sprites.rounded) {
        cache.sprites.rounded = platform::ShapeSprites::RoundedRect(18);
        cache.sprites.pill = platform::ShapeSprites::RoundedRect(30);
        cache.sprites.disc = platform::ShapeSprites::Disc(64);
    }
    return cache;
}

}  // namespace

const Sprites& Sprites::Get() { return TheCache().sprites; }

// Loads each name once and returns the shared sprite from then on. The name is the key exactly as
// written, so the same picture asked for with and without its extension takes two entries.
std::shared_ptr<platform::Sprite> Art(std::string_view name) {
    Cache& cache = TheCache();
    if (auto it = cache.art.find(name); it != cache.art.end()) return it->second;
    auto sprite = platform::Sprite::Load("ui/" + std::string(name), {}, kArtPixelsPerUnit);
    cache.art.emplace(std::string(name), sprite);
    return sprite;
}

// Anchors are fractions of the parent. Where the two anchors coincide, `size` is the real size;
// where they span the parent, it is added to the span, so a width of -60 across the whole parent
// with a pivot of 0.5 leaves 30 free on each side.
platform::RectTransform& Node(const char* name, platform::GameObject& parent, platform::Vector2 anchorMin,
                              platform::Vector2 anchorMax, platform::Vector2 pivot,
                              platform::Vector2 position, platform::Vector2 size) {
    platform::GameObject& object = platform::GameObject::Create(name, &parent);
    platform::RectTransform& rect = object.AddComponent<platform::RectTransform>();
    rect.Set(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// The zeros only create a rectangle that spans the parent; Stretch then sets the margin on all
// sides.
platform::RectTransform& Fill(const char* name, platform::GameObject& parent, float inset) {
    platform::RectTransform& rect = Node(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.Stretch(inset);
    return rect;
}

// The sliced type keeps the sprite's corners in shape at any size of the rectangle. The image is
// left as a raycast target, which MakeButton relies on; callers with a purely decorative panel
// switch that off on the returned image.
platform::Image& Panel(platform::RectTransform& rect, platform::Color color,
                       const std::shared_ptr<platform::Sprite>& sprite) {
    platform::Image& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.SetSprite(sprite);
    image.SetType(platform::Image::TypeEnum::Sliced);
    image.SetColor(color);
    return image;
}

// Keeps the art's proportions inside the rectangle, and takes no raycasts, so it can lie on a
// button without catching its presses.
platform::Image& Picture(platform::RectTransform& rect, std::string_view art, platform::Color color) {
    platform::Image& image = rect.GetGameObject().AddComponent<platform::Image>();
    image.SetSprite(Art(art));
    image.SetPreserveAspect(true);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

platform::Text& Label(platform::RectTransform& rect, std::string_view content, float size,
                      platform::Color color, platform::Text::AlignmentEnum alignment, bool bold) {
    platform::Text& text = rect.GetGameObject().AddComponent<platform::Text>();
    text.SetText(content);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    // Labels lie on buttons, and the press has to reach the button under them.
    text.SetRaycastTarget(false);
    if (bold) text.SetFont(platform::Font::Bold());
    // A language with a font of its own uses it, bold or not.
    if (auto font = VXLocalization::LocalizationManager::CurrentLanguageFont()) text.SetFont(std::move(font));
    return text;
}

// Shrinks text that is too wide, on the assumption that width grows in step with font size, and
// keeps 5 percent spare. For a width of 400 the room is 380: text 500 wide at size 40 becomes
// floor(40 * 380 / 500) = 30. With `smallest` at 32 it would stay at 32 and run over the edge on
// one line. Text that already fits keeps its size.
void FitOnOneLine(platform::Text& text, float width, float smallest) {
    constexpr float kRoom = 0.95f;
    text.SetHorizontalOverflow(platform::Text::HorizontalOverflowEnum::Overflow);
    const float wide = text.PreferredWidth();
    if (wide > width * kRoom)
        text.SetFontSize(std::max(smallest, std::floor(text.FontSize() * width * kRoom / wide)));
}

std::string Localized(std::string_view key) {
    return VXLocalization::LocalizationManager::LocalizedString(key);
}

// The pill from Panel is the surface that takes the press, so it is added before the button.
// Highlighted and selected share one colour, so a button looks the same under the pointer as with
// key or controller focus.
platform::Button& MakeButton(platform::RectTransform& rect, platform::Color color) {
    Panel(rect, color, Sprites::Get().pill);
    platform::Button& button = rect.GetGameObject().AddComponent<platform::Button>();
    platform::ColorBlock colors;
    colors.highlightedColor = {1.10f, 1.10f, 1.10f, 1};
    colors.selectedColor = {1.10f, 1.10f, 1.10f, 1};
    colors.pressedColor = {0.72f, 0.72f, 0.72f, 1};
    colors.disabledColor = {0.55f, 0.55f, 0.6f, 0.6f};
    colors.fadeDuration = 0.08f;
    button.SetColors(colors);
    return button;
}

}  // namespace game::InterfaceStyle
