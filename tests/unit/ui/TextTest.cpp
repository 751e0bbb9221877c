#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/Utf8.h"
#include "support/AllocationCounter.h"
#include "unit/ui/UITestScene.h"

using namespace platform;
using testsupport::Element;

namespace {

struct TextFixture : ::testing::Test {
    testsupport::UITestApp t{1920, 1080};
    Canvas& canvas = testsupport::MakeCanvas();

    Text& MakeText(std::string_view content, Vector2 size, float fontSize = 32) {
        RectTransform& rect =
            Element("Text", canvas.GetGameObject(), {0, 0}, {0, 0}, {100, 100}, size, {0, 0});
        Text& text = rect.GetGameObject().AddComponent<Text>();
        text.SetFontSize(fontSize);
        text.SetText(content);
        return text;
    }
};

}  // namespace

TEST_F(TextFixture, MarkupNestsAndClosesAndOtherTagsStayAsText) {
    struct Case {
        const char* source;
        bool rich;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#FF0000>red <size=50>big</size></color> plain", true, "red big plain"},
        {"<color=#5f8db8>lower-case hex</color>", true, "lower-case hex"},
        {"<b>bold</b> <color=red>named</color>", true, "<b>bold</b> <color=red>named</color>"},
        {"<color=#FF0000>a</size></color>", true, "a</size>"},  // closes out of order
        {"<size=30>unclosed", true, "unclosed"},
        {"<color=#FF0000>Ann</color>", false, "<color=#FF0000>Ann</color>"},  // markup off: literal
        {"a < b > c", true, "a < b > c"},
    };
    Text& text = MakeText("", {1000, 200});
    for (const Case& c : cases) {
        text.SetRichText(c.rich);
        text.SetText(c.source);
        EXPECT_EQ(text.VisibleText(), c.shown) << c.source;
    }

    // The colours and sizes reach the glyphs: the red run is drawn red, the rest in the text's colour.
    text.SetRichText(true);
    text.SetColor({0, 0, 1, 1});
    text.SetText("<color=#FF0000>R</color>B");
    t.Frame();
    const auto& v = UIModule::Current()->LastDrawList().Vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[4].r, 0);
    EXPECT_EQ(v[4].b, 255);
    text.SetText("a<size=64>A</size>");
    const float small = text.PreferredHeight();
    text.SetText("aA");
    EXPECT_GT(small, text.PreferredHeight() * 1.5f);
}

TEST_F(TextFixture, CutsNeverSplitASequenceAndDamagedBytesShowTheReplacement) {
    EXPECT_EQ(Utf8::CutToBytes("h\xC3\xA9llo", 2), "h");
    EXPECT_EQ(Utf8::CutToBytes("h\xC3\xA9llo", 3), "h\xC3\xA9");
    EXPECT_EQ(Utf8::CutToBytes("\xE6\x97\xA5\xE6\x9C\xAC", 5), "\xE6\x97\xA5");
    EXPECT_EQ(Utf8::CutToCodePoints("\xE6\x97\xA5\xE6\x9C\xAC!", 2), "\xE6\x97\xA5\xE6\x9C\xAC");

    const std::string replacement = "\xEF\xBF\xBD";
    Text& text = MakeText(
        "a\xFF"
        "b\xE6\x97",
        {1000, 200});
    EXPECT_EQ(text.VisibleText(), "a" + replacement + "b" + replacement + replacement);
    text.SetText("\xC0\xAF\xED\xA0\x80");  // an overlong '/' and a surrogate
    EXPECT_EQ(text.VisibleText(), replacement + replacement + replacement + replacement + replacement);
    t.Frame();
    EXPECT_GT(t.Backend().LastFrame().interfaceTriangles, 0);  // the replacement glyph is drawn
}

TEST_F(TextFixture, WrappingAndPreferredHeightFollowTheWidth) {
    Text& text = MakeText("one two three four five six seven eight", {2000, 40});
    EXPECT_EQ(text.LineCount(), 1);
    const float oneLine = text.PreferredHeight();
    const float wide = text.PreferredWidth();
    EXPECT_FALSE(text.Overflows());

    RectTransform& rect = text.GetRectTransform();
    rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Horizontal, wide / 2.5f);
    const int lines = text.LineCount();
    EXPECT_GE(lines, 3);
    EXPECT_NEAR(text.PreferredHeight(), oneLine * lines, 0.5f);
    EXPECT_TRUE(text.Overflows());  // 40 units tall
    rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Vertical, text.PreferredHeight());
    EXPECT_FALSE(text.Overflows());

    // "\n" breaks, and CJK text wraps between characters.
    text.SetText("first\nsecond");
    EXPECT_EQ(text.LineCount(), 2);
    text.SetText(
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88");
    rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Horizontal, 100);
    EXPECT_GE(text.LineCount(), 2);
    // Without wrapping, the width overflows instead.
    text.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Overflow);
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_TRUE(text.Overflows());
}

// Line spacing leaves room around each line's glyphs; the room above the first line and below the
// last may reach past the rectangle (nothing is drawn there), the glyphs may not.
TEST_F(TextFixture, LineSpacingRoomOutsideTheRectangleIsNoOverflow) {
    Text& text = MakeText("Ann\nBea\nCid", {400, 1000}, 34);
    const float line = text.PreferredHeight() / 3;
    text.SetLineSpacing(1.5f);
    ASSERT_NEAR(text.PreferredHeight(), line * 4.5f, 0.5f);
    RectTransform& rect = text.GetRectTransform();
    struct Case {
        Text::AlignmentEnum alignment;
        float height;  // in lines of spacing 1; the glyphs take 4 of them, the room a quarter at each end
        bool overflows;
    };
    const Case cases[] = {
        {Text::AlignmentEnum::MiddleLeft, 4.1f, false}, {Text::AlignmentEnum::MiddleLeft, 3.9f, true},
        {Text::AlignmentEnum::UpperLeft, 4.3f, false},  {Text::AlignmentEnum::UpperLeft, 4.2f, true},
        {Text::AlignmentEnum::LowerLeft, 4.3f, false},  {Text::AlignmentEnum::LowerLeft, 4.2f, true}};
    for (const Case& c : cases) {
        text.SetAlignment(c.alignment);
        rect.SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Vertical, line * c.height);
        EXPECT_EQ(text.Overflows(), c.overflows) << static_cast<int>(c.alignment) << " at " << c.height;
    }
}

// Names from outside keep to their box on one line each: a line too wide loses whole characters
// (and the spaces before the cut) and ends in an ellipsis; the lines that fit stay as they are.
TEST_F(TextFixture, ShortenedLinesEndInAnEllipsisAndFit) {
    Text& text = MakeText("", {300, 200}, 30);
    text.SetRichText(false);
    text.SetHorizontalOverflow(Text::HorizontalOverflowEnum::Overflow);
    const std::string ellipsis = "\u2026";
    struct Case {
        std::string content;
        std::vector<std::string> starts;  // what each shown line starts with; cut lines end in "…"
        std::vector<bool> cut;
    };
    const Case cases[] = {
        {"1 - Ann\n2 - Bea", {"1 - Ann", "2 - Bea"}, {false, false}},
        {"1 - " + std::string(32, 'W') + "\n2 - Bea", {"1 - WWW", "2 - Bea"}, {true, false}},
        {"\u00d6sterg\u00e5rd \u00d6sterg\u00e5rd \u00d6sterg\u00e5rd", {"\u00d6sterg\u00e5rd"}, {true}},
        {"\u5c71\u7530\u592a\u90ce\u5c71\u7530\u592a\u90ce\u5c71\u7530\u592a\u90ce",
         {"\u5c71\u7530"},
         {true}},
        {"<color=#FF0000>" + std::string(20, 'm') + "</color>", {"<color="}, {true}},
    };
    for (const Case& c : cases) {
        TextFit::SetShortened(text, c.content);
        EXPECT_FALSE(text.Overflows()) << text.GetText();
        const std::vector<std::string> lines = text.LineTexts();
        ASSERT_EQ(lines.size(), c.starts.size()) << text.GetText();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(c.starts[i])) << lines[i];
            EXPECT_EQ(lines[i].ends_with(ellipsis), c.cut[i]) << lines[i];
            EXPECT_FALSE(lines[i].ends_with(" " + ellipsis)) << lines[i];
        }
    }
    // A cut line holds as much as fits: one more character would not.
    TextFit::SetShortened(text, std::string(32, 'W'));
    const std::string shown = text.GetText();
    text.SetText(shown.substr(0, shown.size() - ellipsis.size()) + "W" + ellipsis);
    EXPECT_GT(text.PreferredWidth(), 300.5f);
    // Even a box too narrow for one character keeps the text's place with the ellipsis alone.
    text.GetRectTransform().SetSizeWithCurrentAnchors(RectTransform::AxisEnum::Horizontal, 4);
    TextFit::SetShortened(text, "Ann");
    EXPECT_EQ(text.GetText(), ellipsis);
}

// Japanese wraps between any two characters, but no line starts with closing punctuation, a
// small kana or the prolonged sound mark, and none ends with an opening bracket: the break moves
// back a character. A katakana word moves to the next line whole unless it alone is wider than a
// line, and a last sentence that fits on a line is not split. Full-width characters all have the same
// advance, so a width of N of them and a half holds N per line.
TEST_F(TextFixture, CjkLinesKeepKatakanaWordsAndNeverStartWithClosingMarks) {
    struct Case {
        const char* text;
        int perLine;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"スローモーション", 6, {"スローモー", "ション"}},      // not "スローモーシ" / "ョン"
        {"ありがとう。", 5, {"ありがと", "う。"}},              // 。 takes う along
        {"です。」", 3, {"で", "す。」"}},                      // two closing marks in a row
        {"あいう「えお」", 4, {"あいう", "「えお」"}},          // 「 not left at the end
        {"あいまって", 3, {"あい", "まって"}},                  // っ takes ま along
        {"日本語のテキスト", 3, {"日本語", "のテキ", "スト"}},  // テキスト is wider than a line
        {"日本語のテキスト", 5, {"日本語の", "テキスト"}},      // not "日本語のテ" / "キスト"
        {"ゲームをスタート", 5, {"ゲームを", "スタート"}},
        {"ゲーム・センター", 6, {"ゲーム・", "センター"}},          // the middle dot ends a word
        {"ああスローモーション", 6, {"ああスロー", "モーション"}},  // split in place, not before ー
        {"はい「メニュー」", 6, {"はい", "「メニュー」"}},          // the brackets go with the word
        {"あいﾒﾆｭｰ", 3, {"あい", "ﾒﾆｭｰ"}},                          // half-width katakana too
        {"ッッッッ", 2, {"ッッ", "ッッ"}},                          // no place allowed: cut anyway
        {"OK、はい", 2, {"OK、", "はい"}},
        {"あいうえお。かきくけこ", 8, {"あいうえお。", "かきくけこ"}},  // the last sentence whole
        {"あいうえお。かきくけこさしすせ", 8, {"あいうえお。かき", "くけこさしすせ"}},  // too long for that
    };
    Text& sample = MakeText("\xE3\x81\x82", {2000, 100});  // あ
    const float advance = sample.PreferredWidth();
    ASSERT_GT(advance, 0.0f);
    for (const Case& c : cases) {
        Text& text = MakeText(c.text, {advance * (static_cast<float>(c.perLine) + 0.5f), 400});
        EXPECT_EQ(text.LineTexts(), c.lines) << c.text;
    }

    // Latin text still breaks after spaces only, and not before a closing mark that follows one.
    Text& latin = MakeText("Salut Bonjour !", {advance * 6.0f, 400});
    EXPECT_EQ(latin.LineTexts(), (std::vector<std::string>{"Salut ", "Bonjour !"}));
}

// The clock of a level changes its text every frame; once its characters were seen, a frame
// allocates nothing.
TEST_F(TextFixture, ChangingTextInASteadyFrameAllocatesNothing) {
    Text& clock = MakeText("00.00", {300, 60}, 48);
    char buffer[16];
    auto show = [&](int frame) {
        std::snprintf(buffer, sizeof buffer, "%02d.%02d", frame / 50 % 100, frame * 2 % 100);
        clock.SetText(buffer);
    };
    for (int frame = 0; frame < 120; ++frame) {
        show(frame);
        t.Frame();
    }
    testsupport::AllocationCounter counter;
    for (int frame = 120; frame < 240; ++frame) {
        show(frame);
        t.Frame();
    }
    EXPECT_EQ(counter.Count(), 0u);
}
