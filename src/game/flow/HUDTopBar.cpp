#include "game/flow/HUDTopBar.h"

#include <cmath>

#include "game/util/StringBuilderExtension.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void HUDTopBar::Awake() { _stringBuilder.reserve(kBufferCapacity); }

void HUDTopBar::Start() {
    // Every glyph the clock can show is made once before play, so no digit seen for the first
    // time (the first "9" after nine seconds) costs a running frame an allocation.
    if (platform::Text* text = _timeText.Get()) {
        text->SetText("0123456789.");
        text->PreferredWidth();
        SetElapsedTime(0.0f);
    }
}

void HUDTopBar::SetParts(platform::Text* timeText, platform::GameObject* timeImage) {
    _timeText = timeText;
    _timeImage = timeImage;
}

void HUDTopBar::SetElapsedTime(float seconds) {
    FormatElapsedTime(seconds, _stringBuilder);
    if (platform::Text* text = _timeText.Get()) text->SetText(_stringBuilder);
}

void HUDTopBar::SetHide(bool hide) {
    _hide = hide;
    if (platform::Text* text = _timeText.Get()) text->SetEnabled(!hide);
    if (platform::GameObject* icon = _timeImage.Get()) icon->SetActive(!hide);
    // The panel behind the clock goes with it, so a hidden clock leaves no empty box.
    if (platform::Image* panel = GetGameObject().GetComponent<platform::Image>()) panel->SetEnabled(!hide);
}

void HUDTopBar::FormatElapsedTime(float seconds, std::string& buffer) {
    buffer.clear();
    // A time before the level start (it cannot happen in play) reads as the start, not "0-1.50".
    if (!(seconds > 0.0f)) seconds = 0.0f;
    const int whole = static_cast<int>(std::floor(seconds));
    if (whole <= 9) buffer.push_back('0');
    StringBuilderExtension::AppendNumber(buffer, whole);
    buffer.push_back('.');
    int h = static_cast<int>(std::nearbyint((seconds - static_cast<float>(whole)) * 100.0f));
    if (h < 0) {
        buffer.push_back('0');
        h = 0;
    } else if (h > 99) {
        h = 99;
    } else if (h <= 9) {
        buffer.push_back('0');
    }
    StringBuilderExtension::AppendNumber(buffer, h);
}

}  // namespace game
