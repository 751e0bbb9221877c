/*
 * Turns presses, drags, moves and animation into one clamped value and shows it by moving anchors.
 * The value setters lead to Set, which stores the value, calls Show and then raises the event, so
 * a listener already sees the new value and picture.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr int kValueId = Animator::StringToHash("value");
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // Keeps the range valid for std::clamp, which needs min <= max: SetRange(5, 2) becomes 5 to 5.
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// An empty range reads as 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float value) { SetValue(_min + Mathf::Clamp01(value) * (_max - _min)); }

void Slider::Set(float value, bool notify) {
    // NaN would pass through the clamp and end up in the anchors.
    if (std::isnan(value)) return;
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    Show();
    if (changed && notify) _onValueChanged.Invoke(value);
}

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect;
    Show();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect;
    Show();
}

// Only the horizontal anchors move; the vertical ones keep what the layout gave them.
void Slider::Show() {
    const float t = NormalizedValue();
    if (RectTransform* fill = _fill.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({t, fill->AnchorMax().y});
    }
    if (RectTransform* handle = _handle.Get()) {
        handle->SetAnchorMin({t, handle->AnchorMin().y});
        handle->SetAnchorMax({t, handle->AnchorMax().y});
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->GetRect();
    // Going through the inverse transform allows for the canvas scale and the rectangle's
    // placement. With r.x = -100 and a width of 200, a local x of 50 gives 0.75.
    const Vector2 local = rect->LocalToScreen().Inverse().Apply(screen);
    if (r.width > 0) SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The base call comes first to record the press and show it.
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnMove(AxisEventData& data) {
    // A slider that can't be changed still lets the selection move on from it.
    if (!IsActiveAndEnabled() || !IsInteractable()) return Selectable::OnMove(data);
    const float step = _wholeNumbers ? 1.0f : (_max - _min) * 0.1f;
    // Left and right are used up here even at the ends of the range; other directions navigate.
    if (data.moveDir == MoveDirectionEnum::Left)
        SetValue(_value - step);
    else if (data.moveDir == MoveDirectionEnum::Right)
        SetValue(_value + step);
    else
        Selectable::OnMove(data);
}

bool Slider::SetAnimatedFloat(int id, float value) {
    if (id != kValueId) return Selectable::SetAnimatedFloat(id, value);
    // Animation goes through SetValue, so it raises OnValueChanged like a player's change.
    SetValue(value);
    return true;
}

bool Slider::GetAnimatedFloat(int id, float& value) const {
    if (id != kValueId) return Selectable::GetAnimatedFloat(id, value);
    value = _value;
    return true;
}

}  // namespace platform
