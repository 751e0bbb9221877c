#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/EventData.h"
#include "platform/ui/ScrollRect.h"

namespace platform {
class ScrollRect;
}

namespace game {

/// Drives a horizontal scroll view's normalised position (0: the content's left edge at the
/// view's, 1: its right edge at the view's): a glide that keeps pulling towards a target, or an
/// eased move to a position in a given time with a completion. The two exclude each other: an
/// eased move turns the glide off, writing a target ends the eased move (its completion still
/// runs). While the player drags, the glide waits. Times are scaled game time.
class ScrollController : public platform::Component,
                         public platform::IBeginDragHandler,
                         public platform::IEndDragHandler {
public:
    static constexpr float kMovingSmoothParam = 8.0f;

    void SetScrollRect(platform::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    platform::ScrollRect* GetScrollRect() const { return _scrollRect.Get(); }

    /// The element's own rectangle width (0 without one).
    float Width() const;
    /// The position in content units: (content width − view width) × normalised x.
    float PosX() const;
    float NormalizedTargetPosX() const { return _normalizedTargetPosX; }
    /// Sets the glide's target and turns the glide on.
    void SetNormalizedTargetPosX(float x);
    bool MovingToTarget() const { return _movingToTarget; }
    bool Dragging() const { return _dragging; }

    void SetNormalizedPosition(platform::Vector2 position);
    /// Eases to `position` over `duration` seconds (cubic in and out), then calls `completion`
    /// (at once when already there). A second eased move stops the first without its completion.
    void ScrollToNormalizedPosition(platform::Vector2 position, float duration,
                                    std::function<void()> completion);
    /// pageNum × pageWidth ÷ (content width − view width), or 0 when the content is no wider.
    float NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const;

    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void Update() override;

    /// The cubic ease in and out at `t` of a change from `start` by `change` over `duration`.
    static float EaseInOutCubic(float t, float start, float change, float duration);

private:
    platform::Routine EasedMove(platform::Vector2 target, float duration, std::function<void()> completion);
    /// Content width − view width.
    float ScrollableWidth() const;

    platform::Ref<platform::ScrollRect> _scrollRect;
    float _movingSmoothParam = kMovingSmoothParam;
    float _normalizedTargetPosX = 0.0f;
    bool _dragging = false;
    bool _movingToTarget = false;
};

}  // namespace game
