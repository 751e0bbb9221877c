#pragma once

#include <string>

namespace game::IntToRoman {

/// The Roman numeral of `number`; 0 gives the empty text. Throws std::out_of_range for numbers
/// below 0 or above 3999.
std::string Roman(int number);

}  // namespace game::IntToRoman
