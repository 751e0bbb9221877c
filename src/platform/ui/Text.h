#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

class Font;

/// A text over the element's rectangle: UTF-8 (damaged bytes show the replacement glyph), "\n"
/// for new lines, wrapped at spaces and between CJK characters where `LineBreaks` allows when
/// `HorizontalOverflow` is `Wrap` (a Chinese or Japanese paragraph whose last sentence fits on a
/// line wraps before that sentence, so no line holds a stray end of it), aligned by `Alignment`,
/// lines past the bottom dropped when `VerticalOverflow` is `Truncate`.
///
/// With rich text on (the default), `<color=#RRGGBB>` (or `#RRGGBBAA`, either case) and
/// `<size=N>` (canvas units) change the text up to their closing `</color>` and `</size>` (or its
/// end); they nest. A tag that is not one of these, and a closing tag that does not close the
/// innermost open one, stay as text. Texts
/// from outside (player names) should turn rich text off: "<" is then always shown.
///
/// Shaped once per change (text, size, rectangle, font, canvas scale) with the glyphs of the
/// shared `FontAtlas`, rendered at the pixel size the text shows at, so it stays crisp at any
/// screen size. Changing the text every frame allocates nothing once its characters were seen
/// and its buffers have grown. Animated channels: "textColor.r/g/b/a" and "fontSize", besides
/// the colour's.
class Text : public Graphic {
public:
    enum class AlignmentEnum {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflowEnum { Wrap, Overflow };
    enum class VerticalOverflowEnum { Truncate, Overflow };

    Text();

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    /// Null keeps the default font.
    void SetFont(std::shared_ptr<Font> font);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    AlignmentEnum Alignment() const { return _alignment; }
    void SetAlignment(AlignmentEnum alignment);
    HorizontalOverflowEnum HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflowEnum overflow);
    VerticalOverflowEnum VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflowEnum overflow);
    bool RichText() const { return _richText; }
    void SetRichText(bool rich);
    /// Multiplies the font's line height.
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);

    /// Width of the widest line without wrapping, canvas units.
    float PreferredWidth();
    /// Height of all lines at the rectangle's current width, canvas units (content can follow
    /// it: `SetSizeWithCurrentAnchors(Vertical, PreferredHeight())`).
    float PreferredHeight();
    /// Lines the text takes at the rectangle's current width.
    int LineCount();
    /// Those lines as laid out, UTF-8 without the markup (allocates: for tests and tools).
    std::vector<std::string> LineTexts();
    /// Whether some of it does not fit the rectangle (cut off or drawn outside). The room line
    /// spacing leaves above the first line and below the last may reach past it.
    bool Overflows();
    /// The text as shown, with the markup taken out (UTF-8).
    std::string VisibleText();

    Texture* MainTexture() const override;
    bool SnapToPixels() const override { return true; }
    bool SetAnimatedFloat(int propertyId, float value) override;
    bool GetAnimatedFloat(int propertyId, float& value) const override;

protected:
    void PopulateMesh(UIMesh& mesh, Rect rect, float pixelsPerUnit) override;
    bool ContentChanged() const override;

private:
    struct StyledChar {
        uint32_t codePoint;
        Color color;
        float size;
    };
    struct Placed {
        float x, y;  // canvas units from the line's start and baseline
        float w, h;  // the advance and the text size (the quad comes from the glyph)
        float u0, v0, u1, v1;
        Color color;
        int charIndex;
    };
    struct Line {
        float width = 0, ascent = 0, descent = 0, height = 0;
        int firstGlyph = 0, glyphCount = 0;
    };

    void Changed();
    void Parse();
    /// Lays the text out for `width` canvas units (negative: no wrapping) at `pixelsPerUnit`.
    void Shape(float width, float pixelsPerUnit);
    /// Sum of the advances of the characters [first, end), canvas units.
    float AdvanceWidth(int first, int end, float pixelsPerUnit) const;
    /// Width in canvas units of the katakana word around the character at `charIndex`.
    float WordWidth(int charIndex, float pixelsPerUnit) const;
    /// Width in canvas units from the character at `charIndex` to the end of its paragraph.
    float ParagraphRestWidth(int charIndex, float pixelsPerUnit) const;
    void EnsureShaped();
    const Font& UsedFont() const;
    float CurrentScale() const;

    std::string _text;
    std::shared_ptr<Font> _font;
    mutable std::shared_ptr<Font> _defaultFont;
    float _fontSize = 32.0f;
    AlignmentEnum _alignment = AlignmentEnum::UpperLeft;
    HorizontalOverflowEnum _horizontalOverflow = HorizontalOverflowEnum::Wrap;
    VerticalOverflowEnum _verticalOverflow = VerticalOverflowEnum::Truncate;
    bool _richText = true;
    float _lineSpacing = 1.0f;

    bool _parsed = false;
    std::vector<StyledChar> _chars;
    // The last shaping and what it was made for.
    std::vector<Placed> _placed;
    std::vector<Line> _lines;
    float _shapedWidth = -2, _shapedScale = -1;
    uint32_t _shapedGeneration = 0;
    bool _shaped = false;
    float _widestLine = 0, _totalHeight = 0;
    uint32_t _meshGeneration = 0;
};

}  // namespace platform
