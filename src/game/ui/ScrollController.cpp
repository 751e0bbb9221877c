/*
 * Moves a scroll view in two ways that share the _movingToTarget flag. While it is set, Update
 * covers a fraction of the remaining way each frame; EasedMove is a routine that runs while it is
 * clear and gives up once it finds it set. A drag holds back only the glide, not the eased move.
 */
#include "game/ui/ScrollController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace game {

namespace {
// Starting and stopping must use the same name, or an old move would keep running beside the new
// one.
constexpr const char* kEasedMoveRoutine = "ScrollToNormalizedPosition";
// Compared with a squared length, so it stands for a distance of about 0.003 in normalised units.
constexpr float kArrivedSquaredDistance = 0.00001f;
}  // namespace

float ScrollController::Width() const {
    const platform::RectTransform* rect = GetGameObject().GetComponent<platform::RectTransform>();
    return rect ? rect->Width() : 0.0f;
}

// Negative when the content is narrower than the view; NormalizedHorizontalPosForPage turns that
// into 0.
float ScrollController::ScrollableWidth() const {
    platform::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->Content() || !scroll->Viewport()) return 0.0f;
    return scroll->Content()->Width() - scroll->Viewport()->Width();
}

float ScrollController::PosX() const {
    platform::ScrollRect* scroll = _scrollRect.Get();
    return scroll ? ScrollableWidth() * scroll->HorizontalNormalizedPosition() : 0.0f;
}

void ScrollController::SetNormalizedTargetPosX(float x) {
    _normalizedTargetPosX = x;
    // Stays set after arrival, so the glide goes on holding the view at the target until an eased
    // move clears it.
    _movingToTarget = true;
}

void ScrollController::SetNormalizedPosition(platform::Vector2 position) {
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition(position);
}

float ScrollController::NormalizedHorizontalPosForPage(int pageNum, float pageWidth) const {
    const float scrollable = ScrollableWidth();
    // Page 2 at width 380 with 1520 units to scroll gives 760 / 1520 = 0.5. The result is not
    // capped at 1.
    return scrollable > 0.0f ? static_cast<float>(pageNum) * pageWidth / scrollable : 0.0f;
}

void ScrollController::ScrollToNormalizedPosition(platform::Vector2 position, float duration,
                                                  std::function<void()> completion) {
    // Must be cleared first: EasedMove ends early when it finds the flag set.
    _movingToTarget = false;
    StopRoutine(kEasedMoveRoutine);
    StartRoutine(EasedMove(position, duration, std::move(completion)), kEasedMoveRoutine);
}

float ScrollController::EaseInOutCubic(float t, float start, float change, float duration) {
    t /= duration / 2.0f;
    if (t < 1.0f) return start + change / 2.0f * t * t * t;
    t -= 2.0f;
    return start + change / 2.0f * (t * t * t + 2.0f);
}

platform::Routine ScrollController::EasedMove(platform::Vector2 target, float duration,
                                              std::function<void()> completion) {
    platform::ScrollRect* scroll = _scrollRect.Get();
    // Without a scroll view the change is zero, so the completion runs at once.
    const platform::Vector2 start = scroll ? scroll->NormalizedPosition() : target;
    const platform::Vector2 change = target - start;
    if (change.x * change.x + change.y * change.y < kArrivedSquaredDistance) {
        if (completion) completion();
        co_return;
    }
    float elapsed = 0.0f;
    for (;;) {
        // Tested before easing, so a duration of 0 or less jumps to the target without dividing by
        // it, and a long last frame still ends exactly there.
        if (elapsed >= duration) {
            SetNormalizedPosition(target);
            if (completion) completion();
            co_return;
        }
        if (_movingToTarget) {  // a target was written meanwhile: the glide takes over
            if (completion) completion();
            co_return;
        }
        SetNormalizedPosition({EaseInOutCubic(elapsed, start.x, change.x, duration),
                               EaseInOutCubic(elapsed, start.y, change.y, duration)});
        elapsed += platform::Time::DeltaTime();
        co_await platform::WaitForEndOfFrame{};
    }
}

void ScrollController::OnBeginDrag(platform::PointerEventData&) { _dragging = true; }
void ScrollController::OnEndDrag(platform::PointerEventData&) { _dragging = false; }

void ScrollController::Update() {
    platform::ScrollRect* scroll = _scrollRect.Get();
    if (!_movingToTarget || _dragging || !scroll) return;
    // At 8 per second a frame of 0.016 s covers 12.8% of the remaining way. The clamp makes frames
    // of 0.125 s or longer land on the target instead of overshooting; y is always pulled to 0.
    const float k = std::clamp(platform::Time::DeltaTime() * _movingSmoothParam, 0.0f, 1.0f);
    const platform::Vector2 p = scroll->NormalizedPosition();
    scroll->SetNormalizedPosition({p.x + k * (_normalizedTargetPosX - p.x), p.y + k * (0.0f - p.y)});
}

}  // namespace game
