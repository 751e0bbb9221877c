#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace game {

/// Which random stream a picker draws from: what only looks or sounds different (sound, effects)
/// draws from the cosmetic one, so it never changes what happens in a level.
enum class RandomStreamEnum { Gameplay, Cosmetic };

/// Picks items at random without repeating the last pick, at most once per minimum interval
/// of scaled time since the scene loaded.
template <typename Item>
class RandomObjectPicker {
public:
    RandomObjectPicker(Item item, float minimumPickInterval,
                       RandomStreamEnum stream = RandomStreamEnum::Gameplay)
        : _objects{std::move(item)}, _minimumPickInterval(minimumPickInterval), _stream(stream) {}
    RandomObjectPicker(std::vector<Item> items, float minimumPickInterval,
                       RandomStreamEnum stream = RandomStreamEnum::Gameplay)
        : _objects(std::move(items)), _minimumPickInterval(minimumPickInterval), _stream(stream) {}

    /// Nothing when asked again within the interval (or when there are no items).
    std::optional<Item> PickRandomObject() {
        float t = platform::Time::TimeSinceLevelLoad();
        if (t - _lastPickTime < _minimumPickInterval) return std::nullopt;
        _lastPickTime = t;
        if (_objects.empty()) return std::nullopt;
        if (_objects.size() == 1) return _objects.front();
        // The last position is excluded, and the pick is moved there, so it cannot come twice in a row.
        const int last = static_cast<int>(_objects.size()) - 1;
        int index = _stream == RandomStreamEnum::Cosmetic ? platform::CosmeticRandom::Range(0, last)
                                                          : platform::Random::Range(0, last);
        std::swap(_objects[index], _objects.back());
        return _objects.back();
    }

private:
    std::vector<Item> _objects;
    float _lastPickTime = 0.0f;
    float _minimumPickInterval;
    RandomStreamEnum _stream;
};

}  // namespace game
