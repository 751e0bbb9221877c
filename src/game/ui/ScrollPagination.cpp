/*
 * Maps the scroll position to pages and back. Update reads the position from the ScrollController,
 * tracks the nearest page and, during a drag, the speed. On release SettlePage chooses a page from
 * these, and GoToPage clamps it and writes it as the controller's glide target; the controller
 * does the moving. The next and previous steps count from the tracked page, which changes only as
 * the row moves, so two quick steps can aim at the same page.
 */
#include "game/ui/ScrollPagination.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/ui/ScrollController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

namespace {
// Round half to even, as pages halfway between two go to the even one.
int RoundToPage(float p) { return static_cast<int>(std::nearbyint(p)); }
}  // namespace

void ScrollPagination::Awake() { _scrollController = GetGameObject().GetComponent<ScrollController>(); }

bool ScrollPagination::Setup(int numberOfPages, float pageWidth) {
    // Written as a negated comparison so that a NaN width is refused too.
    if (!(pageWidth > 0.0f) || numberOfPages < 0) {
        platform::Log::Error("[ScrollPagination] refused a page width of " + std::to_string(pageWidth) +
                             " for " + std::to_string(numberOfPages) + " pages");
        return false;
    }
    _numberOfPages = numberOfPages;
    _pageWidth = pageWidth;
    return true;
}

void ScrollPagination::SetNumberOfPages(int numberOfPages) { _numberOfPages = std::max(0, numberOfPages); }

// Needs at least one page, since std::clamp is undefined when the upper bound lies below the
// lower; the callers check first.
int ScrollPagination::ClampPage(int page) const { return std::clamp(page, 0, _numberOfPages - 1); }

void ScrollPagination::GoToPage(int page) {
    ScrollController* controller = _scrollController.Get();
    if (!controller || _numberOfPages <= 0) return;
    controller->SetNormalizedTargetPosX(
        controller->NormalizedHorizontalPosForPage(ClampPage(page), _pageWidth));
}

void ScrollPagination::Update() {
    ScrollController* controller = _scrollController.Get();
    if (!controller || _numberOfPages <= 0) return;
    const float posX = controller->PosX();
    // At width 380, position 1000 is page 2.63 and rounds to 3.
    const int page = ClampPage(RoundToPage(posX / _pageWidth));
    if (page != _currentPage) {
        _currentPage = page;
        CurrentPageDidChangeEvent.Invoke(page);
    }
    const float dt = platform::Time::DeltaTime();
    if (!_dragging) {
        // Each drag thus starts measuring from zero.
        _velocityX = 0.0f;
    } else if (dt > 0.0f) {  // a frame without time says nothing about speed
        const float e = (posX - _prevPosX) / dt;
        // Rising speed is taken up quickly and falling speed slowly, so a short slowdown just
        // before release keeps most of a flick. From 0, a reading of 1000 gives 900; a following
        // reading of 0 still leaves 720.
        const float f = std::fabs(_velocityX) < std::fabs(e) ? 0.9f : 0.2f;
        _velocityX += (e - _velocityX) * f;
    }
    _prevPosX = posX;
}

void ScrollPagination::OnBeginDrag(platform::PointerEventData& data) {
    _dragging = true;
    _beginDragPos = data.position;
}

// Dragging right lowers posX, hence the negated velocity in the first branch. A drag that starts
// exactly on a page still moves by one, as ceil and floor then agree.
int ScrollPagination::SettlePage(float dragX, float posX, float velocityX) const {
    const float p = posX / _pageWidth;
    if (dragX > _minDelta) {  // towards earlier pages
        const int a = static_cast<int>(std::ceil(p));
        const float distance = _pageWidth * static_cast<float>(a) - posX;
        // Only speed towards those pages counts: a flick back the other way adds nothing.
        const float speed = std::max(0.0f, -velocityX);
        // With width 380 and posX 700, a is 2 and the distance 60. A speed of 1000 adds 200, and
        // 260 is within one page, so it settles on 1; a speed of 2000 adds 400, and 460 skips on
        // to 0.
        return distance + speed * _velocityTestMul > _pageWidth ? a - 2 : a - 1;
    }
    if (dragX < -_minDelta) {  // towards later pages
        const int a = static_cast<int>(std::floor(p));
        const float distance = posX - _pageWidth * static_cast<float>(a);
        const float speed = std::max(0.0f, velocityX);
        return distance + speed * _velocityTestMul > _pageWidth ? a + 2 : a + 1;
    }
    // Travel of up to _minDelta either way has no direction and returns to the nearest page.
    return RoundToPage(p);
}

void ScrollPagination::OnEndDrag(platform::PointerEventData& data) {
    // Only the flag changes here: _velocityX is zeroed in the next Update, so SettlePage below
    // still gets the drag's last speed.
    _dragging = false;
    ScrollController* controller = _scrollController.Get();
    if (!controller || _numberOfPages <= 0) return;
    GoToPage(SettlePage(data.position.x - _beginDragPos.x, controller->PosX(), _velocityX));
}

void ScrollPagination::ScrollToNextPage() {
    if (_numberOfPages > 0) GoToPage(std::min(_currentPage + 1, _numberOfPages - 1));
}

void ScrollPagination::ScrollToPreviousPage() {
    if (_numberOfPages > 0) GoToPage(std::max(_currentPage - 1, 0));
}

void ScrollPagination::OnMove(platform::AxisEventData& data) {
    if (data.moveDir == platform::MoveDirectionEnum::Right) ScrollToNextPage();
    if (data.moveDir == platform::MoveDirectionEnum::Left) ScrollToPreviousPage();
}

void ScrollPagination::OnSubmit(platform::BaseEventData&) {
    SubmitButtonRecognizedEvent.Invoke(_currentPage);
}

}  // namespace game
