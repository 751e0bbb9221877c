#include "game/flow/HUDManager.h"

#include <cmath>

#include "game/flow/TimeManager.h"
#include "game/util/StringBuilderExtension.h"
#include "platform/core/Time.h"

namespace game {

void HUDManager::Awake() { _timeText.reserve(15); }

void HUDManager::PauseButtonWasPressed() {
    if (_hideAll) return;
    PauseButtonWasPressedEvent.Invoke();
}

void HUDManager::Update() {
    if (StopUpdatingTimeLabel || platform::Time::FrameCount() % 2 != 0) return;
    if (TimeManager* time = TimeManager::Instance()) FormatElapsedTime(time->LevelElapsedTime(), _timeText);
}

void HUDManager::FormatElapsedTime(float seconds, std::string& buffer) {
    buffer.clear();
    int whole = static_cast<int>(std::floor(seconds));
    if (whole <= 9) buffer.push_back('0');
    StringBuilderExtension::AppendNumber(buffer, whole);
    buffer.push_back('.');
    float hundredths = std::nearbyint((seconds - static_cast<float>(whole)) * 100.0f);
    int h = static_cast<int>(hundredths);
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
