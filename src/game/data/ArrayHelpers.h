#pragma once

#include <cassert>
#include <cstddef>
#include <optional>
#include <vector>

namespace game {

/// Growth of the progress records' arrays, where an absent array and an empty entry both mean
/// "nothing recorded yet".
class ArrayHelpers {
public:
    /// Makes `array` hold index `minCapacity`: an absent array becomes minCapacity + 1 empty
    /// entries; an array already longer than minCapacity stays as it is; otherwise it grows to
    /// minCapacity + 1 entries, keeping its entries at their indices. So there is always at least
    /// one empty entry after the highest index ever asked for. `minCapacity` must not be negative.
    template <class T>
    static void CreateOrEnlargeArray(std::optional<std::vector<T>>& array, int minCapacity) {
        assert(minCapacity >= 0);
        const auto wanted = static_cast<std::size_t>(minCapacity) + 1;
        if (!array) {
            array.emplace(wanted);
        } else if (static_cast<std::size_t>(minCapacity) >= array->size()) {
            array->resize(wanted);
        }
    }
};

}  // namespace game
