/*
 * Drives a scroll view's normalized position from a velocity kept here. Each Update measures the
 * content again and then takes one of three paths: keys move the view directly, a finger or
 * leftover scroll movement suspends the glide, and otherwise the glide advances. Pointer events
 * only record state that Update reads.
 */
#include "game/menus/CreditsController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game {

void CreditsController::SetParts(platform::ScrollRect* scrollRect, platform::RectTransform* rectTransform) {
    _scrollRect = scrollRect;
    _rectTransform = rectTransform;
}

void CreditsController::MeasureScrollHeight() {
    platform::ScrollRect* scroll = _scrollRect.Get();
    platform::RectTransform* content = scroll ? scroll->Content() : nullptr;
    platform::RectTransform* view = scroll ? scroll->Viewport() : nullptr;
    if (!view) view = _rectTransform.Get();
    // Content shorter than the view gives 0, not a negative height.
    _scrollHeight = content && view ? std::max(content->Height() - view->Height(), 0.0f) : 0.0f;
}

float CreditsController::Position() const {
    platform::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? scroll->VerticalNormalizedPosition() * _scrollHeight : 0.0f;
}

void CreditsController::OnEnable() {
    MeasureScrollHeight();
    _velocity = 0.0f;
    _targetYPos = 0.0f;
    // In normalized terms 1 is the top and 0 the bottom, so the glide starts at the top with its
    // target at the bottom.
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
}

void CreditsController::Update() {
    platform::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    MeasureScrollHeight();
    const float dt = platform::Time::DeltaTime();
    const float keys = platform::Input::GetAxis("Vertical");
    // Heights of 1 or less are left out because the position is divided by the height below.
    if (std::fabs(keys) > 0.5f && _scrollHeight > 1.0f && !_pointerDown) {
        // Up shows what is above: the position (from the bottom) grows.
        const float p = std::clamp(Position() + keys * keyScrollSpeed * dt, 0.0f, _scrollHeight);
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(p / _scrollHeight);
        _velocity = 0.0f;
        // After the key is released, the glide goes on in the same direction.
        _targetYPos = keys > 0.0f ? _scrollHeight : 0.0f;
        return;
    }
    // The view's own movement after a flick must die down before the glide resumes, from rest.
    if (_pointerDown || std::fabs(scroll->Velocity().y) >= 0.5f) {
        _velocity = 0.0f;
        return;
    }
    const float p = Position();
    if (p >= _scrollHeight) _targetYPos = 0.0f;
    if (p <= 0.0f) _targetYPos = _scrollHeight;
    // The target is either 0 or the full height, so comparing with half the height gives the
    // direction. With the default values, a velocity of -40 needs 4 seconds to reach 0 and another
    // 4 to reach 40.
    _velocity += _targetYPos > _scrollHeight * 0.5f ? dt * _elasticity : -dt * _elasticity;
    _velocity = std::clamp(_velocity, -_maxVelocity, _maxVelocity);
    scroll->SetVerticalNormalizedPosition(_scrollHeight <= 1.0f ? 0.0f
                                                                : (p + dt * _velocity) / _scrollHeight);
}

void CreditsController::OnPointerDown(platform::PointerEventData&) {
    _pointerDown = true;
    _pointerDownYPos = Position();
}

void CreditsController::OnPointerUp(platform::PointerEventData&) {
    _pointerDown = false;
    _targetYPos = Position() > _pointerDownYPos ? _scrollHeight : 0.0f;
}

}  // namespace game
