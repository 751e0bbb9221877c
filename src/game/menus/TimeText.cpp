#include "game/menus/TimeText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string TimeStringFromTime(float time, bool showPlusSign) {
    const float a = std::fabs(time);
    if (!std::isfinite(a)) return time < 0 ? "-9999:59.999" : "9999:59.999";
    long long seconds = static_cast<long long>(std::floor(a));
    // Single precision on purpose: 0.0125 s must come out as an exact tie (12.5 ms) and go to 12.
    const float fraction = (a - static_cast<float>(seconds)) * 1000.0f;
    long long milliseconds = static_cast<long long>(std::nearbyint(fraction));
    if (milliseconds >= 1000) {
        milliseconds -= 1000;
        ++seconds;
    }
    const char* sign = time < 0 ? "-" : (showPlusSign ? "+" : "");
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld:%02lld.%03lld", sign, seconds / 60, seconds % 60, milliseconds);
    return text;
}

}  // namespace game
