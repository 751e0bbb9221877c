/*
 * Keeps one outline around the interface element that has the selection, as long as the player
 * steers by keys or pad. Each LateUpdate first notes which kind of input was used last, then
 * either hides the frame or shows it on the selected element. The frame is a child of that
 * element, so it moves along with it and can also be destroyed with it. Sprites for the outline
 * are cached by corner radius.
 */
#include "game/menus/FocusFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ShapeSprites.h"

namespace game {

namespace {

// Whether the player last steered by keys and pads (true) or by touch and mouse (false).
struct SteeringByKeys {
    bool value = true;
};

// The flag belongs to the running application, not to a component, so it outlives a single frame
// object and is shared by all of them.
bool& KeysSteer() { return platform::Application::Current().Statics<SteeringByKeys>().value; }

void FollowLastInput() {
    // Touch wins over keys in the same frame. With no input at all, the last choice stands.
    if (platform::Input::TouchCount() > 0) {
        KeysSteer() = false;
        return;
    }
    if (platform::Input::AnyKeyDown() || platform::Input::GetAxis("Horizontal") != 0.0f ||
        platform::Input::GetAxis("Vertical") != 0.0f)
        KeysSteer() = true;
}

}  // namespace

bool FocusFrame::Shown() const {
    const platform::GameObject* frame = _frame.Get();
    return frame && frame->ActiveInHierarchy();
}

void FocusFrame::LateUpdate() {
    FollowLastInput();
    platform::EventSystem* events = platform::EventSystem::Current();
    platform::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    const platform::Selectable* selectable =
        selected ? selected->GetComponent<platform::Selectable>() : nullptr;
    // The rectangle is checked here because CornerRadius and Show use it without testing for null.
    if (!KeysSteer() || !selectable || !selectable->IsActiveAndEnabled() || !selectable->IsInteractable() ||
        !selected->GetComponent<platform::RectTransform>()) {
        Hide();
        return;
    }
    Show(*selected);
}

float FocusFrame::CornerRadius(const platform::GameObject& selected) const {
    // Half the height is the largest useful radius and gives a pill: an element 40 units high gets
    // 20.
    const float half = selected.GetComponent<platform::RectTransform>()->Height() * 0.5f;
    const platform::Selectable* selectable = selected.GetComponent<platform::Selectable>();
    const auto* image = dynamic_cast<const platform::Image*>(selectable->TargetGraphic());
    // Only a sliced panel of the element's own size tells its corners; anything else (a
    // slider's knob) is framed as a pill.
    if (!image || &image->GetGameObject() != &selected ||
        image->Type() != platform::Image::TypeEnum::Sliced || !image->GetSprite() ||
        !image->GetSprite()->HasBorder())
        return half;
    const platform::Sprite& sprite = *image->GetSprite();
    // Converts the border from pixels to units. A border of 24 pixels at 2 pixels per unit gives
    // 12, but an element 20 units high limits it to 10.
    return std::min(half, sprite.GetBorder().left / sprite.PixelsPerUnit());
}

void FocusFrame::Show(platform::GameObject& selected) {
    platform::GameObject* frame = _frame.Get();
    if (!frame) {
        // Made again when the element it was on went away with it.
        frame = &platform::GameObject::Create("FocusFrame", &selected);
        frame->AddComponent<platform::RectTransform>();
        platform::Image& image = frame->AddComponent<platform::Image>();
        image.SetType(platform::Image::TypeEnum::Sliced);
        image.SetRaycastTarget(false);
        _frame = frame;
        _image = &image;
        // Clearing this makes the block below place and style the new frame, even on the same
        // element as before.
        _around = nullptr;
    }
    // Placement and sprite are set only when the selection moves to another element; the stretched
    // anchors follow later size changes.
    if (_around.Get() != &selected) {
        frame->GetTransform().SetParent(&selected.GetTransform(), false);
        frame->GetTransform().SetAsLastSibling();
        platform::RectTransform& rect = *frame->GetComponent<platform::RectTransform>();
        rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        rect.Stretch(-kGap);
        // The corner grows by the same gap as the frame, so the outline stays parallel to the
        // element's edge. Rounding to a whole number lets elements with nearly equal corners share
        // a sprite.
        const int radius = static_cast<int>(std::lround(CornerRadius(selected) + kGap));
        // The reference points into the cache, so assigning a new sprite also stores it for the
        // next element with this radius.
        auto& outline = _outlines[radius];
        if (!outline)
            outline = platform::ShapeSprites::RoundedOutline(static_cast<float>(radius), kThickness);
        if (platform::Image* image = _image.Get()) {
            image->SetSprite(outline);
            image->SetColor(_color);
        }
        _around = &selected;
    }
    if (!frame->ActiveSelf()) frame->SetActive(true);
}

void FocusFrame::Hide() {
    // The frame is only deactivated, so returning to the same element needs no new setup.
    if (platform::GameObject* frame = _frame.Get(); frame && frame->ActiveSelf()) frame->SetActive(false);
}

}  // namespace game
