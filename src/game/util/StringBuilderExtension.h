#pragma once

#include <cstddef>
#include <string>

namespace game::StringBuilderExtension {

/// Appends the decimal form of `number` without making any intermediate text (no allocation
/// while the buffer has capacity).
void AppendNumber(std::string& buffer, int number);
void AppendNumber(std::string& buffer, unsigned int number);
/// Reverses the characters from `start` to `end` inclusive; fewer than two characters: nothing.
void Swap(std::string& buffer, std::size_t start, std::size_t end);

}  // namespace game::StringBuilderExtension
