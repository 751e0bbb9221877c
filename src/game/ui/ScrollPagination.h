#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventData.h"

namespace game {

class ScrollController;

/// Turns a horizontal scroll view's position into pages `_pageWidth` content units apart: it
/// tracks the nearest page (raising `CurrentPageDidChangeEvent`, also for the first page in the
/// first frame), and when a drag ends it picks the page to settle on from the drag's direction,
/// how far the row got and how fast it moved that way, so a quick flick can skip a page. Controller
/// moves right and left page forward and back; a submit reports the current page.
///
/// Needs a `ScrollController` on the same element. With no pages it reports nothing and pages
/// nowhere; a page width of 0 or less is refused by `Setup`.
class ScrollPagination : public platform::Component,
                         public platform::IBeginDragHandler,
                         public platform::IEndDragHandler,
                         public platform::IMoveHandler,
                         public platform::ISubmitHandler {
public:
    platform::Event<int> CurrentPageDidChangeEvent;
    platform::Event<int> SubmitButtonRecognizedEvent;

    /// False (logged, nothing changed) for a page width of 0 or less or a negative page count.
    bool Setup(int numberOfPages, float pageWidth);
    int NumberOfPages() const { return _numberOfPages; }
    void SetNumberOfPages(int numberOfPages);
    float PageWidth() const { return _pageWidth; }
    int CurrentPage() const { return _currentPage; }
    float VelocityX() const { return _velocityX; }

    void ScrollToNextPage();
    void ScrollToPreviousPage();
    /// The page a release settles on: `dragX` pixels of pointer travel (right positive), at
    /// `posX` with the tracked velocity `velocityX`; not clamped.
    int SettlePage(float dragX, float posX, float velocityX) const;

    void Awake() override;
    void Update() override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void OnMove(platform::AxisEventData& data) override;
    void OnSubmit(platform::BaseEventData& data) override;

private:
    int ClampPage(int page) const;
    void GoToPage(int page);

    int _numberOfPages = 5;
    float _pageWidth = 380.0f;
    float _minDelta = 5.0f;
    float _velocityTestMul = 0.2f;
    platform::Ref<ScrollController> _scrollController;
    platform::Vector2 _beginDragPos;
    int _currentPage = -1;
    float _velocityX = 0.0f;
    float _prevPosX = 0.0f;
    bool _dragging = false;
};

}  // namespace game
