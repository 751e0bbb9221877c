#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"

namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace game {

/// Lets the credits glide on their own: from the top down to the end, then back up, and so on,
/// speeding up by `_elasticity` units/s² to at most `_maxVelocity` units/s, turning at each end.
/// A finger (or the mouse) on the view takes over; when it lifts, the glide goes on towards the
/// top if the finger moved the credits up, else towards the end. The up and down keys (and a
/// pad) scroll it too. Positions are canvas units from the bottom of the content.
///
/// The scrollable height is measured every frame from the laid-out rectangles, so a text that
/// is filled in or grows after creation scrolls through to its end.
class CreditsController : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler {
public:
    /// Set before the object wakes: the view and its own rectangle.
    void SetParts(platform::ScrollRect* scrollRect, platform::RectTransform* rectTransform);

    float ScrollHeight() const { return _scrollHeight; }
    /// Units from the bottom of the content.
    float Position() const;
    float Velocity() const { return _velocity; }

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    float _maxVelocity = 40.0f;
    float _elasticity = 10.0f;
    /// Canvas units a second of the keys' and pad's scrolling.
    float keyScrollSpeed = 600.0f;

private:
    void MeasureScrollHeight();

    platform::Ref<platform::ScrollRect> _scrollRect;
    platform::Ref<platform::RectTransform> _rectTransform;
    float _velocity = 0.0f;
    float _targetYPos = 0.0f;
    float _scrollHeight = 0.0f;
    bool _pointerDown = false;
    float _pointerDownYPos = 0.0f;
};

}  // namespace game
