/*
 * Collects free helpers for named routines, layer masks, colours and local time. The colour
 * functions chain: ColorWithValue converts to HSV, swaps the value and comes back through
 * HSVToRGB, so both conversions must agree on hue in degrees. The routine helpers work through the
 * component passed in and hold nothing themselves.
 */
#include "game/util/ExtensionMethods.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace game {

platform::RoutineHandle StartUniqueRoutine(platform::Component& component, std::string_view name,
                                           platform::Routine routine) {
    // The stop goes by name, so it has to come before the new routine takes that name.
    component.StopRoutine(name);
    return component.StartRoutine(std::move(routine), name);
}

void StopUniqueRoutine(platform::Component& component, std::string_view name) { component.StopRoutine(name); }

bool ContainsLayer(int layerMask, int layer) {
    // C++ remainders keep the sign, so 32 is added and the remainder taken again: layer -1 gives
    // -1, then 31. The shift below needs a bit from 0 to 31.
    int bit = ((layer % 32) + 32) % 32;
    return (static_cast<unsigned>(layerMask) & (1u << bit)) != 0;
}

platform::Color ColorWithAlpha(platform::Color color, float alpha) {
    color.a = alpha;
    return color;
}

HSVColor RGBToHSV(platform::Color color) {
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    // Black has no hue or saturation, and leaving here keeps d / max from dividing by zero.
    if (max <= 0.0f) return {0.0f, 0.0f, 0.0f};
    HSVColor hsv;
    hsv.v = max;
    float d = max - min;
    hsv.s = d / max;
    // A grey has no spread between channels; hue stays 0 and the divisions by d are avoided.
    if (d == 0.0f) return hsv;
    float h;
    // Hue is first counted in sixths of the circle from the strongest channel. For (1, 0, 0.5)
    // this gives -0.5, which becomes -30 degrees and is then wrapped to 330.
    if (color.r == max)
        h = (color.g - color.b) / d;
    else if (color.g == max)
        h = 2.0f + (color.b - color.r) / d;
    else
        h = 4.0f + (color.r - color.g) / d;
    h *= 60.0f;
    if (h < 0.0f) h += 360.0f;
    hsv.h = h;
    return hsv;
}

platform::Color HSVToRGB(float hue, float saturation, float value) {
    // A floating remainder, so that a huge hue wraps in one step; an infinite one gives NaN here.
    hue = std::fmod(hue, 360.0f);
    if (std::isnan(hue)) return {0.0f, 0.0f, 0.0f, 1.0f};
    if (hue < 0.0f) hue += 360.0f;
    // A tiny negative remainder plus 360 rounds to 360 itself.
    if (hue >= 360.0f) hue = 0.0f;
    if (saturation <= 0.0f) return {value, value, value, 1.0f};
    // Hue 90 with saturation 1 and value 1 gives sector 1 and f 0.5, so p is 0, q is 0.5 and the
    // colour is (0.5, 1, 0).
    float sector = std::floor(hue / 60.0f);
    float f = hue / 60.0f - sector;
    float p = value * (1.0f - saturation);
    float q = value * (1.0f - saturation * f);
    float t = value * (1.0f - saturation * (1.0f - f));
    switch (static_cast<int>(sector)) {
        case 0:
            return {value, t, p, 1.0f};
        case 1:
            return {q, value, p, 1.0f};
        case 2:
            return {p, value, t, 1.0f};
        case 3:
            return {p, q, value, 1.0f};
        case 4:
            return {t, p, value, 1.0f};
        default:
            return {value, p, q, 1.0f};
    }
}

platform::Color ColorWithValue(platform::Color color, float value) {
    HSVColor hsv = RGBToHSV(color);
    return HSVToRGB(hsv.h, hsv.s, value);
}

namespace EssentialHelpers {
double CurrentTimeStamp() {
    const auto now = std::chrono::system_clock::now();
    // Rounding down to a whole second first lets the calendar fields and the fraction added at the
    // end come from the same instant.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(now);
    const std::time_t whole = std::chrono::system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&whole, &local);
    // timegm reads the local calendar fields as if they were UTC: no offset is applied.
    return static_cast<double>(timegm(&local)) + std::chrono::duration<double>(now - wholeSeconds).count();
}
}  // namespace EssentialHelpers

}  // namespace game
