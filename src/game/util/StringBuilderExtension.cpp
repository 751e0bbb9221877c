/*
 * Writes integers into a string digit by digit: the digits come out lowest first, then the
 * appended part alone is reversed in place.
 */
#include "game/util/StringBuilderExtension.h"

namespace game::StringBuilderExtension {

namespace {
constexpr char kDigits[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};

void AppendDigitsReversed(std::string& buffer, unsigned int value) {
    // The body runs once before the test, so 0 still gives one digit.
    do {
        buffer.push_back(kDigits[value % 10]);
        value /= 10;
    } while (value != 0);
}
}  // namespace

void AppendNumber(std::string& buffer, int number) {
    std::size_t start = buffer.size();
    // Through unsigned, so that the most negative int keeps its magnitude.
    unsigned int magnitude =
        number < 0 ? 0u - static_cast<unsigned int>(number) : static_cast<unsigned int>(number);
    AppendDigitsReversed(buffer, magnitude);
    // The sign goes last because the reversal brings it to the front: -120 is built as 021- and
    // becomes -120.
    if (number < 0) buffer.push_back('-');
    Swap(buffer, start, buffer.size() - 1);
}

void AppendNumber(std::string& buffer, unsigned int number) {
    std::size_t start = buffer.size();
    AppendDigitsReversed(buffer, number);
    Swap(buffer, start, buffer.size() - 1);
}

void Swap(std::string& buffer, std::size_t start, std::size_t end) {
    if (end >= buffer.size() || start >= end) return;
    while (start < end) {
        char c = buffer[start];
        buffer[start++] = buffer[end];
        buffer[end--] = c;
    }
}

}  // namespace game::StringBuilderExtension
