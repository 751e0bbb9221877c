/*
 * Wraps words in colour tags for the text element and keeps the plain value beside it. Awake takes
 * over the element's text without colouring it; colours are applied in SetText, so new ones from
 * SetColors show at the next SetText.
 */
#include "game/ui/DoubleColorText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

std::string Hex(platform::Color c) {
    // Clamped before scaling, so each channel fits two hex digits: 0.5 becomes 128, written "80".
    // Alpha is dropped.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

std::string Colored(platform::Color color, std::string_view word) {
    return "<color=#" + Hex(color) + ">" + std::string(word) + "</color>";
}

}  // namespace

void DoubleColorText::Awake() {
    _text = GetGameObject().GetComponent<platform::Text>();
    if (platform::Text* text = _text.Get()) _value = text->GetText();
}

std::string DoubleColorText::Markup(std::string_view value, platform::Color color0, platform::Color color1) {
    std::vector<std::string_view> words;
    std::size_t begin = 0;
    for (;;) {
        // At least one word is always stored, an empty one for an empty value. "A B" gives two
        // words, while "A", two spaces and "B" give three, so "B" then takes the first colour.
        const std::size_t space = value.find(' ', begin);
        words.push_back(
            value.substr(begin, space == std::string_view::npos ? std::string_view::npos : space - begin));
        if (space == std::string_view::npos) break;
        begin = space + 1;
    }
    if (words.size() == 2) return Colored(color0, words[0]) + " " + Colored(color1, words[1]);
    if (words.size() == 3)
        return Colored(color0, words[0]) + " " + Colored(color1, words[1]) + " " + Colored(color0, words[2]);
    return std::string(value);
}

void DoubleColorText::SetText(std::string_view value) {
    _value = value;
    if (platform::Text* text = _text.Get()) text->SetText(Markup(value, _color0, _color1));
}

}  // namespace game
