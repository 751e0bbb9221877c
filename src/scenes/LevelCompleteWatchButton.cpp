/*
 * Builds one entry of the card as a small tree: a holder of fixed size, a face that fills it and
 * carries the button, and on the face the framed thumbnail with its play mark and the label. The
 * component that ties the button to the controller goes on the holder last, once there is a button
 * to give it.
 */
#include "scenes/LevelCompleteWatchButton.h"

#include "game/localization/LocalizedUIText.h"
#include "game/menus/ReplayThumbnailImage.h"
#include "game/menus/WatchBestRunButton.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/InterfaceStyle.h"

namespace game {

namespace {

using namespace platform;
namespace Style = InterfaceStyle;

RectTransform& At(const char* name, GameObject& parent, Vector2 position, Vector2 size) {
    return Style::Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

}  // namespace

void BuildWatchBestRunButton(GameObject& card, LevelCompleteController& controller, Vector2 position) {
    RectTransform& holder = At("WatchBestRun", card, position, {324, 261});
    RectTransform& face = Style::Fill("Button", holder.GetGameObject());
    Style::Panel(face, Style::kRow, Style::Sprites::Get().rounded);
    Button& button = face.GetGameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1};
    colors.selectedColor = {1.2f, 1.2f, 1.2f, 1};
    colors.pressedColor = {0.72f, 0.72f, 0.72f, 1};
    colors.fadeDuration = 0.08f;
    button.SetColors(colors);

    // The world's picture in a 16:9 frame, a play mark over it, the label under it.
    RectTransform& frame = At("Thumbnail", face.GetGameObject(), {0, 25}, {288, 162});
    Image& thumbnail = frame.GetGameObject().AddComponent<Image>();
    thumbnail.SetPreserveAspect(true);
    // The picture and the disc lie over the face, so they let the pointer through to the button
    // beneath.
    thumbnail.SetRaycastTarget(false);
    auto& picture = frame.GetGameObject().AddComponent<ReplayThumbnailImage>();
    picture.SetImage(&thumbnail);
    picture.SetThumbnails({Style::Art("thumb_ocean"), Style::Art("thumb_jungle"),
                           Style::Art("thumb_halloween"), Style::Art("thumb_tavrin")});
    RectTransform& mark = At("Play", frame.GetGameObject(), {0, 0}, {86, 86});
    Image& disc = mark.GetGameObject().AddComponent<Image>();
    disc.SetSprite(Style::Sprites::Get().disc);
    disc.SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    disc.SetRaycastTarget(false);
    Style::Picture(At("Icon", mark.GetGameObject(), {5, 0}, {50, 50}), "icon_play", Style::kInk);

    // The frame ends at 25 - 81 = -56 and the label begins at -95 + 22 = -73, which leaves 17
    // units between them; the holder's own edge is at -130.5.
    RectTransform& label = At("Label", face.GetGameObject(), {0, -95}, {300, 44});
    Style::Label(label, "", 27, Style::kInk, Text::AlignmentEnum::MiddleCenter, true);
    // The label is made with empty text; its words come from this key.
    label.GetGameObject().AddComponent<VXLocalization::LocalizedUIText>("LevelCompleteWatchBestRun");

    auto& watch = holder.GetGameObject().AddComponent<WatchBestRunButton>();
    watch.SetParts(&controller, &button);
}

}  // namespace game
