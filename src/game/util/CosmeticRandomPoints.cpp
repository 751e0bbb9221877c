/*
 * Turns pairs of cosmetic random draws into evenly spread points on a sphere and in a disc.
 */
#include "game/util/CosmeticRandomPoints.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace game::CosmeticRandomPoints {

platform::Vector3 OnUnitSphere() {
    // Equal height bands of a sphere have equal area, so an even z needs no correction.
    const float z = platform::CosmeticRandom::Range(-1.0f, 1.0f);
    const float angle = platform::CosmeticRandom::Range(0.0f, 2.0f * platform::Mathf::kPI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

platform::Vector2 InsideUnitCircle() {
    const float angle = platform::CosmeticRandom::Range(0.0f, 2.0f * platform::Mathf::kPI);
    // Area grows with the square of the radius, so the root evens it out: a draw of 0.25 gives
    // radius 0.5, which encloses a quarter of the disc.
    const float r = std::sqrt(platform::CosmeticRandom::Value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace game::CosmeticRandomPoints
