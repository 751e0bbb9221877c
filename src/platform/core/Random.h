#pragma once

#include <cstdint>

namespace platform {

/// The application's one random source: xorshift128, seeded explicitly, the same sequence on
/// every machine for the same seed.
class RandomSource {
public:
    explicit RandomSource(uint32_t seed = 0) { InitState(seed); }

    void InitState(uint32_t seed);
    /// The seed of the last `InitState`.
    uint32_t Seed() const { return _seed; }
    uint32_t NextUInt();
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max] (inclusive floats).
    float Range(float min, float max);
    /// Uniform in [min, max) for integers; min when max <= min.
    int Range(int min, int max);

private:
    uint32_t _x = 0, _y = 0, _z = 0, _w = 0;
    uint32_t _seed = 0;
};

/// The seed of the cosmetic stream that belongs to a gameplay seed: a different sequence, the same
/// on every run for the same gameplay seed.
uint32_t CosmeticSeed(uint32_t gameplaySeed);

/// The current application's gameplay random source. `InitState` seeds the cosmetic stream too.
namespace Random {
void InitState(uint32_t seed);
/// The seed the gameplay source was last started from.
uint32_t Seed();
float Value();
float Range(float min, float max);
int Range(int min, int max);
}  // namespace Random

/// The current application's cosmetic random source, for what is seen and heard only.
namespace CosmeticRandom {
float Value();
float Range(float min, float max);
int Range(int min, int max);
}  // namespace CosmeticRandom

}  // namespace platform
