#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ui/ScrollController.h"
#include "game/ui/ScrollPagination.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "unit/ui/UITestScene.h"

using namespace game;
using testsupport::Element;

namespace {

// A 600-unit view over a row of `contentWidth` units (canvas units are pixels here), with the
// controller and the pagination on the view, pages 400 apart.
struct Row {
    testsupport::UITestApp t{1920, 1080};
    platform::ScrollRect* scroll = nullptr;
    ScrollController* controller = nullptr;
    ScrollPagination* pages = nullptr;
    std::vector<int> reported;
    platform::EventSubscription subscription;

    explicit Row(float contentWidth = 2200, int numberOfPages = 5) {
        platform::Canvas& canvas = testsupport::MakeCanvas();
        platform::AwakeBatch batch;
        platform::RectTransform& view =
            Element("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {960, 540}, {600, 300});
        view.GetGameObject().AddComponent<platform::Image>();
        scroll = &view.GetGameObject().AddComponent<platform::ScrollRect>();
        platform::RectTransform& content =
            Element("Content", view.GetGameObject(), {0, 0}, {0, 1}, {0, 0}, {contentWidth, 0}, {0, 0.5f});
        scroll->SetContent(&content);
        scroll->SetVertical(false);
        scroll->SetInertia(false);
        controller = &view.GetGameObject().AddComponent<ScrollController>();
        controller->SetScrollRect(scroll);
        pages = &view.GetGameObject().AddComponent<ScrollPagination>();
        EXPECT_TRUE(pages->Setup(numberOfPages, 400));
        subscription =
            pages->CurrentPageDidChangeEvent.Subscribe([this](int page) { reported.push_back(page); });
    }
    void Frame(int count = 1) { t.Frame(count); }
};

// The page a release settles on, from the drag's direction, how far the row got and its speed
// (pages 400 apart).
TEST(ScrollPaginationTest, AReleasePicksThePageFromDirectionDistanceAndSpeed) {
    Row row;
    struct Case {
        float dragX, posX, velocityX;
        int page;
    };
    const Case cases[] = {
        {-20, 1000, 0, 3},                       // to later pages: floor(2.5) + 1
        {-20, 1000, 1600, 4},                    // fast: 200 + 1600 × 0.2 > 400 skips one
        {-20, 1000, -1600, 3},                   // a flick back the other way adds nothing
        {-20, 800, 0, 3},                        // from a page, at least the next
        {20, 1000, 0, 2},                        // to earlier pages: ceil(2.5) − 1
        {20, 1000, -1600, 1},                    // fast towards them
        {20, 1000, 1600, 2},   {3, 1000, 0, 2},  // a short drag snaps to the nearest, halves to even
        {-3, 1400, 0, 4},      {5, 1130, 0, 3},  // exactly the threshold is still a snap
    };
    for (const Case& c : cases)
        EXPECT_EQ(row.pages->SettlePage(c.dragX, c.posX, c.velocityX), c.page)
            << c.dragX << " px at " << c.posX << ", " << c.velocityX << "/s";
}

// The first frame reports the page even when it is page 0; paging stops at the ends; the glide
// brings the row to the page's position.
TEST(ScrollPaginationTest, PagesAreReportedAndPagingStopsAtTheEnds) {
    Row row;
    row.Frame();
    EXPECT_EQ(row.reported, std::vector<int>{0});
    row.pages->ScrollToPreviousPage();
    EXPECT_NEAR(row.controller->NormalizedTargetPosX(), 0.0f, 1e-6f);
    for (int i = 0; i < 6; ++i) {
        row.pages->ScrollToNextPage();
        row.Frame(40);
    }
    EXPECT_EQ(row.pages->CurrentPage(), 4);
    EXPECT_NEAR(row.controller->PosX(), 1600.0f, 1.0f);
    EXPECT_EQ(row.reported, (std::vector<int>{0, 1, 2, 3, 4}));
    // Controller moves page too; a submit reports the page.
    platform::AxisEventData left;
    left.moveDir = platform::MoveDirectionEnum::Left;
    row.pages->OnMove(left);
    row.Frame(40);
    EXPECT_EQ(row.pages->CurrentPage(), 3);
    int submitted = -1;
    auto s = row.pages->SubmitButtonRecognizedEvent.Subscribe([&](int page) { submitted = page; });
    platform::BaseEventData submit;
    row.pages->OnSubmit(submit);
    EXPECT_EQ(submitted, 3);
}

// The guards: a row no wider than its view puts every page at 0; no pages reports and pages
// nothing; a page width of 0 is refused; a frame of no time leaves the tracked speed finite.
TEST(ScrollPaginationTest, DegenerateRowsAndFramesAreHandled) {
    {
        Row narrow(500);
        EXPECT_EQ(narrow.controller->NormalizedHorizontalPosForPage(3, 400), 0.0f);
        narrow.Frame();
        EXPECT_EQ(narrow.reported, std::vector<int>{0});
    }
    {
        Row none(2200, 0);
        none.Frame(2);
        none.pages->ScrollToNextPage();
        platform::PointerEventData release;
        none.pages->OnEndDrag(release);
        EXPECT_TRUE(none.reported.empty());
        EXPECT_EQ(none.pages->CurrentPage(), -1);
        EXPECT_FALSE(none.controller->MovingToTarget());
        EXPECT_FALSE(none.pages->Setup(3, 0.0f));
        EXPECT_EQ(none.pages->PageWidth(), 400.0f);
    }
    Row row;
    row.Frame();
    platform::PointerEventData drag;
    drag.position = {960, 540};
    row.pages->OnBeginDrag(drag);
    row.scroll->SetHorizontalNormalizedPosition(0.2f);
    row.t.app.RunFrame(0.0);
    EXPECT_TRUE(std::isfinite(row.pages->VelocityX()));
    row.scroll->SetHorizontalNormalizedPosition(0.3f);
    row.Frame();
    EXPECT_GT(row.pages->VelocityX(), 0.0f);
}

// The eased move and the glide exclude each other: writing a target ends an eased move (its
// completion runs) and the glide takes over; a second eased move stops the first without its
// completion; a move to where the row already is completes at once.
TEST(ScrollControllerTest, TheEasedMoveAndTheGlideExcludeEachOther) {
    Row row;
    row.Frame();
    int first = 0, second = 0, here = 0;
    row.controller->ScrollToNormalizedPosition({0, 0}, 0.5f, [&] { ++here; });
    EXPECT_EQ(here, 1);

    row.controller->ScrollToNormalizedPosition({1, 0}, 0.5f, [&] { ++first; });
    row.Frame(5);
    row.controller->ScrollToNormalizedPosition({0.5f, 0}, 0.5f, [&] { ++second; });
    row.Frame(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(row.scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);

    int interrupted = 0;
    row.controller->ScrollToNormalizedPosition({1, 0}, 1.0f, [&] { ++interrupted; });
    row.Frame(5);
    EXPECT_FALSE(row.controller->MovingToTarget());
    row.controller->SetNormalizedTargetPosX(0.0f);
    row.Frame();
    EXPECT_EQ(interrupted, 1);
    row.Frame(60);
    EXPECT_NEAR(row.scroll->HorizontalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST(ScrollControllerTest, TheEaseIsACubicInAndOut) {
    EXPECT_FLOAT_EQ(ScrollController::EaseInOutCubic(0.0f, 2, 4, 1), 2.0f);
    EXPECT_FLOAT_EQ(ScrollController::EaseInOutCubic(0.25f, 2, 4, 1), 2.0f + 2.0f * 0.125f);
    EXPECT_FLOAT_EQ(ScrollController::EaseInOutCubic(0.5f, 2, 4, 1), 4.0f);
    EXPECT_FLOAT_EQ(ScrollController::EaseInOutCubic(0.75f, 2, 4, 1), 6.0f - 2.0f * 0.125f);
    EXPECT_FLOAT_EQ(ScrollController::EaseInOutCubic(1.0f, 2, 4, 1), 6.0f);
}

}  // namespace
