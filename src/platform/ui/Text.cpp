/*
 * Turns a string with optional colour and size tags into lines of glyph quads. Parse makes styled
 * characters from the string, Shape places them in lines using the font atlas, and PopulateMesh
 * aligns the lines in the rectangle and emits the quads. The first two results are kept and redone
 * only when `_parsed` or `_shaped` is cleared, or when the width, scale or atlas generation
 * differs. Measuring methods share the same cached lines, so they may shape the text themselves.
 * Positions are in canvas units, while glyphs are fetched at whole pixel sizes.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {

constexpr int kTextColorR = Animator::StringToHash("textColor.r");
constexpr int kTextColorG = Animator::StringToHash("textColor.g");
constexpr int kTextColorB = Animator::StringToHash("textColor.b");
constexpr int kTextColorA = Animator::StringToHash("textColor.a");
constexpr int kFontSize = Animator::StringToHash("fontSize");
// Opening tags nested deeper than this are not taken as tags and show as ordinary text.
constexpr int kMaxNesting = 16;
// Parsed channels lie between 0 and 1, so no tag can produce this value.
constexpr float kOwnColor = -1.0f;  // marks a character drawn in the text's own colour

// Canvas size to atlas size: 20 at a scale of 1.5 gives 30 pixels, and tiny text is held at 4.
int PixelSize(float size, float ppu) { return std::max(4, static_cast<int>(std::lround(size * ppu))); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes six or eight digits; with six, alpha stays 1. `ff8000` gives about (1, 0.5, 0, 1). The
// output is written only when all digits are valid.
bool ParseHexColor(std::string_view hex, Color& color) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseSize(std::string_view digits, float& size) {
    if (digits.empty()) return false;
    const char* end = digits.data() + digits.size();
    auto [ptr, error] = std::from_chars(digits.data(), end, size);
    // The whole string must be the number, so `24px` is refused, as are 0 and 1000.
    return error == std::errc() && ptr == end && size > 0.0f && size < 1000.0f;
}

// Six bits go into each following byte, and the first byte tells the length: U+30A2 becomes E3 82
// A2.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Text::Text() {
    _chars.reserve(64);
    _placed.reserve(64);
    _lines.reserve(8);
}

// For changes that affect characters or line layout. Settings read only while the mesh is filled
// call SetVerticesDirty alone and keep the shaped lines.
void Text::Changed() {
    _parsed = false;
    _shaped = false;
    SetVerticesDirty();
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text.assign(text);
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font) {
    if (font == _font) return;
    _font = std::move(font);
    Changed();
}

void Text::SetFontSize(float size) {
    size = std::clamp(size, 1.0f, 999.0f);
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void Text::SetAlignment(AlignmentEnum alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    // Alignment is applied in PopulateMesh, so the lines themselves stay good.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalOverflowEnum overflow) {
    if (overflow == _horizontalOverflow) return;
    _horizontalOverflow = overflow;
    Changed();
}

void Text::SetVerticalOverflow(VerticalOverflowEnum overflow) {
    if (overflow == _verticalOverflow) return;
    _verticalOverflow = overflow;
    SetVerticesDirty();
}

void Text::SetRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    // Spacing is built into each line's height by Shape, so the text must be shaped again.
    Changed();
}

const Font& Text::UsedFont() const {
    if (_font) return *_font;
    // Looked up on first need and then kept; while there is none, each call asks again.
    if (!_defaultFont) _defaultFont = Font::Default();
    // Static because a reference to it is returned and must outlive the call.
    static const Font kMissing("", "", 0);
    return _defaultFont ? *_defaultFont : kMissing;
}

float Text::CurrentScale() const {
    const Canvas* canvas = GetRectTransform().GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Each opening tag saves the style around it and its closing tag restores that style, so in a size
// tag inside a colour tag the text keeps the colour, and after the size closes the old size
// returns.
void Text::Parse() {
    _chars.clear();
    struct Open {
        bool isColor;
        Color color;
        float size;
    };
    Open stack[kMaxNesting];
    int depth = 0;
    Color color{kOwnColor, 0, 0, 0};
    float size = _fontSize;
    const std::string_view text = _text;
    std::size_t i = 0;
    while (i < text.size()) {
        if (_richText && text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            // A lone `<` whose `>` is missing or more than 40 bytes away is plain text.
            if (close != std::string_view::npos && close - i <= 40) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                Color tagColor;
                float tagSize = 0;
                bool handled = false;
                if (depth < kMaxNesting && tag.starts_with("color=#") &&
                    ParseHexColor(tag.substr(7), tagColor)) {
                    stack[depth++] = {true, color, size};
                    color = tagColor;
                    handled = true;
                } else if (depth < kMaxNesting && tag.starts_with("size=") &&
                           ParseSize(tag.substr(5), tagSize)) {
                    stack[depth++] = {false, color, size};
                    size = tagSize;
                    handled = true;
                } else if ((tag == "/color" || tag == "/size") && depth > 0 &&
                           stack[depth - 1].isColor == (tag == "/color")) {
                    --depth;
                    color = stack[depth].color;
                    size = stack[depth].size;
                    handled = true;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const uint32_t c = Utf8::Next(text, i);
        // Dropped so that a CR LF pair makes one line break.
        if (c == '\r') continue;
        _chars.push_back({c, color, size});
    }
    _parsed = true;
}

// Sums plain advances without kerning, each character at its own size, so the result can differ
// slightly from the placed width.
float Text::AdvanceWidth(int first, int end, float ppu) const {
    FontAtlas& atlas = FontAtlas::Of();
    const Font& font = UsedFont();
    float width = 0;
    for (int k = first; k < end; ++k)
        width += atlas.Get(font, PixelSize(_chars[k].size, ppu), _chars[k].codePoint).advance / ppu;
    return width;
}

// Grows outwards in both directions from a place inside a katakana word, to tell whether the whole
// word could fit on a line.
float Text::WordWidth(int charIndex, float ppu) const {
    const auto inWord = [this](int k) {
        return k >= 0 && k < static_cast<int>(_chars.size()) &&
               LineBreaks::IsKatakanaWordCharacter(_chars[k].codePoint);
    };
    int first = charIndex, end = charIndex;
    while (inWord(first - 1)) --first;
    while (inWord(end)) ++end;
    return AdvanceWidth(first, end, ppu);
}

// Spaces at the end of the paragraph are left out, since they need no room on the line.
float Text::ParagraphRestWidth(int charIndex, float ppu) const {
    int end = charIndex;
    while (end < static_cast<int>(_chars.size()) && _chars[end].codePoint != '\n') ++end;
    while (end > charIndex && _chars[end - 1].codePoint == ' ') --end;
    return AdvanceWidth(charIndex, end, ppu);
}

// Lays characters out greedily: each is added at the pen, and when one would cross the width the
// line ends at a remembered place and the characters after that place move down. A negative width
// turns wrapping off, leaving only the line breaks in the text.
void Text::Shape(float width, float ppu) {
    if (!_parsed) Parse();
    _placed.clear();
    _lines.clear();
    FontAtlas& atlas = FontAtlas::Of();
    const Font& font = UsedFont();
    const bool wrap = width >= 0.0f;
    const auto pixelSize = [ppu](float size) { return PixelSize(size, ppu); };

    // The places to end a line are indices into `_placed`, each with the pen position there; -1
    // means none on this line. splitChar is an index into `_chars` instead.
    int lineStart = 0, breakAt = -1, splitAt = -1, splitChar = -1, sentenceAt = -1;
    float pen = 0, breakX = 0, splitX = 0, sentenceX = 0;
    uint32_t previous = 0;
    int previousSize = 0;
    float lastSize = _fontSize;
    auto finishLine = [&](int end) {
        Line line;
        line.firstGlyph = lineStart;
        line.glyphCount = end - lineStart;
        // These metrics stand only for a line with no glyphs, which takes its height from the last
        // character's size.
        const FontAtlas::Metrics m = atlas.LineMetrics(font, pixelSize(lastSize));
        float ascent = m.ascent / ppu, descent = m.descent / ppu, skip = m.lineSkip / ppu;
        bool first = true;
        for (int k = lineStart; k < end; ++k) {
            const Placed& p = _placed[k];
            // The first glyph clears the empty-line values, so a line's height comes only from the
            // sizes really on it.
            if (first) ascent = descent = skip = 0, first = false;
            const FontAtlas::Metrics gm = atlas.LineMetrics(font, pixelSize(p.h));
            ascent = std::max(ascent, gm.ascent / ppu);
            descent = std::min(descent, gm.descent / ppu);
            skip = std::max(skip, gm.lineSkip / ppu);
            // Spaces at the end add nothing to the width, which keeps centred and right-aligned
            // lines true; spaces between words count through the x of what follows.
            if (_chars[p.charIndex].codePoint != ' ') line.width = std::max(line.width, p.x + p.w);
        }
        line.ascent = ascent;
        line.descent = descent;
        line.height = skip * _lineSpacing;
        _lines.push_back(line);
        lineStart = end;
        // Remembered places belong to the finished line and would be wrong for the next one.
        breakAt = splitAt = sentenceAt = -1;
        pen = 0;
        previous = 0;
    };

    for (int k = 0; k < static_cast<int>(_chars.size()); ++k) {
        const StyledChar& c = _chars[k];
        lastSize = c.size;
        if (c.codePoint == '\n') {
            finishLine(static_cast<int>(_placed.size()));
            continue;
        }
        const int px = pixelSize(c.size);
        const FontAtlas::Glyph& g = atlas.Get(font, px, c.codePoint);
        float kern = 0;
        // Kerning holds only between glyphs of the same pixel size, and `previous` is 0 at the
        // start of a line.
        if (previous && previousSize == px) kern = atlas.Kerning(font, px, previous, c.codePoint) / ppu;
        const float advance = g.advance / ppu;
        // A line may end before this character (after a space, around CJK characters, but not
        // before closing punctuation or after an opening bracket); inside a katakana word only
        // to split a word too wide for the line.
        if (static_cast<int>(_placed.size()) > lineStart) {
            const uint32_t before = _chars[_placed.back().charIndex].codePoint;
            switch (LineBreaks::BreakBetween(before, c.codePoint)) {
                case LineBreaks::BreakEnum::Allowed:
                    breakAt = static_cast<int>(_placed.size());
                    breakX = pen;
                    if (LineBreaks::EndsCjkSentence(before)) {
                        sentenceAt = breakAt;
                        sentenceX = pen;
                    }
                    break;
                case LineBreaks::BreakEnum::InsideWord:
                    splitAt = static_cast<int>(_placed.size());
                    splitX = pen;
                    splitChar = k;
                    break;
                case LineBreaks::BreakEnum::None:
                    break;
            }
        }
        // A space never wraps; it may hang past the edge. The small tolerance absorbs rounding,
        // and the glyph count test lets a line take at least one character, so a very narrow box
        // still moves forward.
        if (wrap && c.codePoint != ' ' && pen + kern + advance > width + 1e-3f &&
            static_cast<int>(_placed.size()) > lineStart) {
            // The word being split when the last place to end the line lies inside it.
            const bool split = splitAt > breakAt && splitAt > lineStart &&
                               (breakAt <= lineStart || WordWidth(splitChar, ppu) > width + 1e-3f);
            // A paragraph whose last sentence fits on a line of its own ends with it whole,
            // rather than with a few characters of it left over on the last line.
            const bool sentence = !split && sentenceAt > lineStart && sentenceAt < breakAt &&
                                  pen - sentenceX + ParagraphRestWidth(k, ppu) <= width + 1e-3f;
            if (split || breakAt > lineStart) {
                const int moved = split ? splitAt : sentence ? sentenceAt : breakAt;
                const float shift = split ? splitX : sentence ? sentenceX : breakX;
                finishLine(moved);
                // Shifts the characters carried over so that the new line starts at 0. If the
                // break was at 80 and glyphs 10 wide stood at 80 and 90, they move to 0 and 10,
                // and the pen becomes 20.
                for (int m = moved; m < static_cast<int>(_placed.size()); ++m) _placed[m].x -= shift;
                pen = _placed.empty() || static_cast<int>(_placed.size()) == moved
                          ? 0.0f
                          : _placed.back().x + _placed.back().w;  // w holds the advance until emitted
            } else {
                // With no place to break, the line ends right before this character.
                finishLine(static_cast<int>(_placed.size()));
            }
            kern = 0;
        }
        pen += kern;
        // While shaping, w holds the advance and h the text size; emitting turns them into the quad.
        _placed.push_back({pen, 0, advance, c.size, g.u0, g.v0, g.u1, g.v1, c.color, k});
        pen += advance;
        previous = c.codePoint;
        previousSize = px;
    }
    // Closes the last line even when it holds nothing: empty text has one line, and text ending in
    // a line break has an empty one after it.
    finishLine(static_cast<int>(_placed.size()));

    _widestLine = 0;
    _totalHeight = 0;
    for (const Line& line : _lines) {
        _widestLine = std::max(_widestLine, line.width);
        _totalHeight += line.height;
    }
    // What this layout was made for; EnsureShaped and PopulateMesh compare these to decide whether
    // it still holds.
    _shapedWidth = width;
    _shapedScale = ppu;
    _shapedGeneration = atlas.Generation();
    _shaped = true;
}

void Text::EnsureShaped() {
    const float ppu = CurrentScale();
    const float width =
        _horizontalOverflow == HorizontalOverflowEnum::Wrap ? GetRectTransform().GetRect().width : -1.0f;
    if (!_shaped || width != _shapedWidth || ppu != _shapedScale ||
        _shapedGeneration != FontAtlas::Of().Generation())
        Shape(width, ppu);
}

// Measures the widest paragraph with wrapping off. This replaces the cached lines, so line queries
// made afterwards shape the text again.
float Text::PreferredWidth() {
    if (!_parsed) Parse();
    const float ppu = CurrentScale();
    if (!_shaped || _shapedWidth >= 0.0f || ppu != _shapedScale) Shape(-1.0f, ppu);
    const float widest = _widestLine;
    _shaped = false;  // the next draw shapes for its own width again
    return widest;
}

float Text::PreferredHeight() {
    EnsureShaped();
    return _totalHeight;
}

int Text::LineCount() {
    EnsureShaped();
    return static_cast<int>(_lines.size());
}

// Gives the characters as wrapped, without tags or line break characters; spaces at the end of a
// line stay.
std::vector<std::string> Text::LineTexts() {
    EnsureShaped();
    std::vector<std::string> lines;
    for (const Line& line : _lines) {
        std::string& text = lines.emplace_back();
        for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k)
            AppendUtf8(text, _chars[_placed[k].charIndex].codePoint);
    }
    return lines;
}

// Measures the laid-out text whatever the overflow settings are, so truncated text counts as
// overflowing too. Half a unit is allowed on each side.
bool Text::Overflows() {
    EnsureShaped();
    const Rect rect = GetRectTransform().GetRect();
    if (_widestLine > rect.width + 0.5f) return true;
    if (_lines.empty()) return false;
    // Each line's glyphs sit in the middle of its height; what the line spacing adds above the
    // first line and below the last holds no ink, so only the glyphs must stay inside. The
    // block of lines is placed as PopulateMesh places it.
    const int row = static_cast<int>(_alignment) / 3;
    float top = rect.YMax();
    if (row == 1) top = rect.Center().y + _totalHeight * 0.5f;
    if (row == 2) top = rect.y + _totalHeight;
    // Descent is negative: a height of 30 with ascent 20 and descent -5 leaves (30 - 25) / 2 = 2.5
    // on each side.
    const auto room = [](const Line& line) { return (line.height - (line.ascent - line.descent)) * 0.5f; };
    const float inkTop = top - room(_lines.front());
    const float inkBottom = top - _totalHeight + room(_lines.back());
    return inkTop > rect.YMax() + 0.5f || inkBottom < rect.y - 0.5f;
}

std::string Text::VisibleText() {
    if (!_parsed) Parse();
    std::string out;
    for (const StyledChar& c : _chars) AppendUtf8(out, c.codePoint);
    return out;
}

Texture* Text::MainTexture() const { return &FontAtlas::Of().GetTexture(); }

// The mesh holds atlas coordinates, so it is out of date once the atlas generation moves on.
bool Text::ContentChanged() const { return _meshGeneration != FontAtlas::Of().Generation(); }

void Text::PopulateMesh(UIMesh& mesh, Rect rect, float ppu) {
    const float width = _horizontalOverflow == HorizontalOverflowEnum::Wrap ? rect.width : -1.0f;
    if (!_shaped || width != _shapedWidth || ppu != _shapedScale ||
        _shapedGeneration != FontAtlas::Of().Generation())
        Shape(width, ppu);
    // Noted before glyphs are fetched below: should fetching change the generation, ContentChanged
    // reports it and the mesh is filled again.
    _meshGeneration = FontAtlas::Of().Generation();
    FontAtlas& atlas = FontAtlas::Of();
    const Font& font = UsedFont();
    const int row = static_cast<int>(_alignment) / 3, column = static_cast<int>(_alignment) % 3;
    // y grows upwards. For a rectangle from 0 to 100 and 60 of text, the block starts at 100, 80
    // or 60 for rows 0, 1 and 2.
    float top = rect.YMax();
    if (row == 1) top = rect.Center().y + _totalHeight * 0.5f;
    if (row == 2) top = rect.y + _totalHeight;
    const Color base = GetColor();
    const float inv = 1.0f / ppu;
    for (std::size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        // With top 80, height 30, ascent 20 and descent -5 the baseline is 80 - 20 - 2.5 = 57.5.
        const float baseline = top - line.ascent - (line.height - (line.ascent - line.descent)) * 0.5f;
        const float bottom = top - line.height;
        top = bottom;
        // The first line is drawn even in a box too low for it; later ones stop at the first that
        // falls below the bottom.
        if (_verticalOverflow == VerticalOverflowEnum::Truncate && l > 0 && bottom < rect.y - 0.5f) break;
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.XMax() - line.width;
        for (int k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            const Placed& p = _placed[k];
            const StyledChar& c = _chars[p.charIndex];
            const int px = std::max(4, static_cast<int>(std::lround(c.size * ppu)));
            const FontAtlas::Glyph& g = atlas.Get(font, px, c.codePoint);
            // Glyphs without a picture, such as spaces, need no quad; their advance is already in
            // the positions.
            if (g.width == 0) continue;
            // A tag's colour replaces the text's, but its alpha is multiplied by the text's, so
            // fading the text fades tagged parts too.
            const Color color =
                c.color.r == kOwnColor ? base : Color{c.color.r, c.color.g, c.color.b, c.color.a * base.a};
            // Glyph pictures start at the pen and at the font's ascent line.
            const float x0 = std::round((x + p.x) * ppu) * inv;
            const float y1 = baseline + g.top * inv;
            // The v coordinates are swapped because v0 belongs to the glyph's top edge and the
            // quad is given bottom first.
            mesh.Quad(x0, y1 - g.height * inv, x0 + g.width * inv, y1, g.u0, g.v1, g.u1, g.v0, color);
        }
    }
}

bool Text::SetAnimatedFloat(int id, float value) {
    // Each channel is animated alone, so the whole colour is read, one part changed and the rest
    // written back as it was.
    Color c = GetColor();
    if (id == kTextColorR)
        c.r = value;
    else if (id == kTextColorG)
        c.g = value;
    else if (id == kTextColorB)
        c.b = value;
    else if (id == kTextColorA)
        c.a = value;
    else if (id == kFontSize) {
        // Going through the setter clamps the size and shapes the text again only when it really
        // changes.
        SetFontSize(value);
        return true;
    } else {
        return Graphic::SetAnimatedFloat(id, value);
    }
    SetColor(c);
    return true;
}

bool Text::GetAnimatedFloat(int id, float& value) const {
    const Color c = GetColor();
    if (id == kTextColorR)
        value = c.r;
    else if (id == kTextColorG)
        value = c.g;
    else if (id == kTextColorB)
        value = c.b;
    else if (id == kTextColorA)
        value = c.a;
    else if (id == kFontSize)
        value = _fontSize;
    else
        return Graphic::GetAnimatedFloat(id, value);
    return true;
}

}  // namespace platform
