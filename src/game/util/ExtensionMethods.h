#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace game {

/// Hue in degrees [0, 360), saturation and value in [0, 1].
struct HSVColor {
    float h = 0.0f, s = 0.0f, v = 0.0f;
};

/// Stops the component's running routine of this name, then starts `routine` under it, so a
/// component runs at most one instance of each named routine.
platform::RoutineHandle StartUniqueRoutine(platform::Component& component, std::string_view name,
                                           platform::Routine routine);
void StopUniqueRoutine(platform::Component& component, std::string_view name);

/// Whether bit (layer mod 32) of the mask is set.
bool ContainsLayer(int layerMask, int layer);
platform::Color ColorWithAlpha(platform::Color color, float alpha);
HSVColor RGBToHSV(platform::Color color);
/// Alpha 1; the hue (degrees) is wrapped into [0, 360). A NaN or infinite hue gives black.
platform::Color HSVToRGB(float hue, float saturation, float value);
/// The colour with its HSV value replaced; alpha becomes 1.
platform::Color ColorWithValue(platform::Color color, float value);

namespace EssentialHelpers {
/// Seconds from 1970-01-01 00:00 to the current local date and time, both taken as plain
/// calendar values (no time-zone offset applied), with the fraction of the current second.
double CurrentTimeStamp();
}  // namespace EssentialHelpers

}  // namespace game
