/*
 * Builds small canvases of texts and buttons and compares what the layout check reports with what
 * their positions imply. The fixture owns the app and the canvas, its helpers place elements, and
 * its check helper runs one frame before collecting issues. The cases cover a screen with no
 * issues, one with several faults at once, and a masked view that is moved between two checks.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Text.h"
#include "unit/ui/UITestScene.h"

using namespace platform;
using testsupport::Element;

namespace {

// Members initialise in declaration order, so the app exists before the canvas is made.
struct LayoutCheckFixture : ::testing::Test {
    testsupport::UITestApp t{1920, 1080};
    Canvas& canvas = testsupport::MakeCanvas();

    // Both anchors sit at the parent's bottom left corner, so centre counts canvas units from
    // there.
    Text& Label(const std::string& name, Vector2 centre, Vector2 size, const char* content) {
        Text& text = Element(name, canvas.GetGameObject(), {0, 0}, {0, 0}, centre, size)
                         .GetGameObject()
                         .AddComponent<Text>();
        text.SetText(content);
        text.SetFontSize(40);
        return text;
    }
    Button& MakeButton(const std::string& name, Vector2 centre, Vector2 size = {200, 80}) {
        RectTransform& rect = Element(name, canvas.GetGameObject(), {0, 0}, {0, 0}, centre, size);
        rect.GetGameObject().AddComponent<Image>();
        return rect.GetGameObject().AddComponent<Button>();
    }
    std::vector<LayoutIssue> Check() {
        t.Frame();
        return LayoutCheck::Run();
    }
};

TEST_F(LayoutCheckFixture, AScreenThatFitsHasNoIssues) {
    Label("Title", {960, 900}, {800, 80}, "Paused");
    MakeButton("Continue", {960, 500});
    // Spans x 600 to 800, leaving 60 units before Continue starts at 860, so neither button covers
    // the other.
    MakeButton("Home", {700, 500});
    const auto issues = Check();
    EXPECT_TRUE(issues.empty()) << LayoutCheck::Describe(issues);
}

// Each fault is found and named, and nothing else is reported with it.
TEST_F(LayoutCheckFixture, FindsOverflowingAndClippedTextsAndCoveredButtons) {
    Label("Long", {960, 900}, {120, 50}, "A label far too long for its small box");
    // Centred at 1900 and 300 wide, the box runs from 1750 to 2050, past the right edge at 1920.
    Label("PastTheEdge", {1900, 600}, {300, 60}, "Edge");
    Label("Hidden", {960, 700}, {60, 40}, "Transparent texts are not seen").SetAlpha(0.0f);
    Button& under = MakeButton("Under", {960, 400});
    // Made after Under, so it is drawn on top; it spans x 940 to 1060 and y 340 to 460, which
    // takes in Under's centre at (960, 400).
    Button& over = MakeButton("Over", {1000, 400}, {120, 120});
    // Spans x -120 to 80, so a strip stays visible while the centre lies off the screen.
    MakeButton("OffScreen", {-20, 100});
    // A group that turns interaction off takes its buttons out of the check.
    RectTransform& group = Element("Group", canvas.GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    group.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    RectTransform& inert = Element("Inert", group.GetGameObject(), {0, 0}, {0, 0}, {400, 200}, {50, 50});
    inert.GetGameObject().AddComponent<Image>();
    inert.GetGameObject().AddComponent<Button>();

    const auto issues = Check();
    // Stops the test on a wrong count, since the lines below index four entries and rely on their
    // order.
    ASSERT_EQ(issues.size(), 4u) << LayoutCheck::Describe(issues);
    EXPECT_EQ(issues[0].kind, LayoutIssue::KindEnum::TextOverflows);
    EXPECT_NE(issues[0].description.find("Canvas/Long"), std::string::npos);
    EXPECT_EQ(issues[1].kind, LayoutIssue::KindEnum::TextClipped);
    EXPECT_NE(issues[1].description.find("PastTheEdge"), std::string::npos);
    EXPECT_EQ(issues[2].kind, LayoutIssue::KindEnum::Covered);
    EXPECT_EQ(issues[2].object, &under.GetGameObject());
    EXPECT_EQ(issues[2].other, &over.GetGameObject()) << "the topmost element at the point";
    EXPECT_EQ(issues[3].kind, LayoutIssue::KindEnum::Covered);
    EXPECT_EQ(issues[3].other, nullptr);
    EXPECT_NE(issues[3].description.find("off the screen"), std::string::npos);
}

}  // namespace

namespace {

// A long text scrolling inside a masked view reaches past the screen by design: the mask's
// rectangle is what must be on the screen.
TEST_F(LayoutCheckFixture, ATextInAMaskedViewIsCheckedByItsMask) {
    RectTransform& view = Element("View", canvas.GetGameObject(), {0, 0}, {0, 0}, {960, 540}, {800, 400});
    view.GetGameObject().AddComponent<RectMask2D>();
    // Centred on the view's top edge at y 740 and 3000 tall, the text runs from -760 to 2240,
    // while the view itself stays within 340 to 740.
    Text& text = Element("Scrolling", view.GetGameObject(), {0, 1}, {1, 1}, {0, 0}, {0, 3000})
                     .GetGameObject()
                     .AddComponent<Text>();
    text.SetText("Credits");
    text.SetFontSize(40);
    auto issues = Check();
    EXPECT_TRUE(issues.empty()) << LayoutCheck::Describe(issues);

    // The view now spans x 1500 to 2300, so the mask itself crosses the right edge.
    view.SetAnchoredPosition({1900, 540});
    issues = Check();
    ASSERT_EQ(issues.size(), 1u) << LayoutCheck::Describe(issues);
    EXPECT_EQ(issues[0].kind, LayoutIssue::KindEnum::TextClipped);
}

}  // namespace
