#pragma once

#include <string>

namespace game {

/// A time in seconds as "m:ss.mmm": minutes unpadded, milliseconds rounded to the nearest with
/// ties to even. A negative time reads "-m:ss.mmm"; a positive one gets a "+" in front when
/// `showPlusSign` is set. Milliseconds that round up to 1000 carry into the seconds, so 59.9996
/// reads "1:00.000".
std::string TimeStringFromTime(float time, bool showPlusSign);

}  // namespace game
