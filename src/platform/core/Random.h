#pragma once

#include <cstdint>

namespace platform {

/// The application's one random source: xorshift128, seeded explicitly, the same sequence on
/// every machine for the same seed.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    uint32_t NextUInt();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max] (inclusive floats).
    float Range(float min, float max);
    /// Uniform in [min, max) for integers; min when max <= min.
    int Range(int min, int max);

private:
    uint32_t _x = 0, _y = 0, _z = 0, _w = 0;
};

/// The current application's random source.
namespace Random {
void InitState(uint32_t seed);
float Value();
float Range(float min, float max);
int Range(int min, int max);
}  // namespace Random

}  // namespace platform
