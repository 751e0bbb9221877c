/*
 * Builds the numeral greedily and recursively, taking the largest symbol that fits and converting
 * what remains.
 */
#include "game/util/IntToRoman.h"

#include <stdexcept>

namespace game::IntToRoman {

namespace {
struct Symbol {
    int value;
    const char* text;
};
// Values must stay in falling order, with pairs such as CM in their places, because the first fit
// is taken: 1994 becomes M, CM, XC, IV.
constexpr Symbol kSymbols[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                               {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                               {5, "V"},    {4, "IV"},   {1, "I"}};
}  // namespace

std::string Roman(int number) {
    if (number < 0 || number > 3999)
        throw std::out_of_range(
            "Number cannot be converted to Roman representation. Use number between 1 and 3999.");
    // Ends the recursion once nothing remains.
    if (number == 0) return {};
    for (const Symbol& symbol : kSymbols)
        if (number >= symbol.value) return symbol.text + Roman(number - symbol.value);
    return {};
}

}  // namespace game::IntToRoman
