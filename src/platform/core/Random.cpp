/*
 * Produces repeatable pseudo-random numbers from a four-word xorshift state and serves two
 * separate streams held by the current application. Seeding the gameplay stream reseeds the
 * cosmetic one too, but draws from one never advance the other. Results depend on the order of
 * draws within a stream.
 */
#include "platform/core/Random.h"

#include "platform/core/Application.h"

namespace platform {

void RandomSource::InitState(uint32_t seed) {
    _seed = seed;
    // Spread the seed over the four words with the Mersenne-Twister initialiser multiplier.
    _x = seed;
    // The added 1 keeps the state from being all zero, which xorshift can never leave: seed 0
    // still gives _y = 1.
    _y = _x * 1812433253u + 1u;
    _z = _y * 1812433253u + 1u;
    _w = _z * 1812433253u + 1u;
}

uint32_t RandomSource::NextUInt() {
    uint32_t t = _x ^ (_x << 11);
    _x = _y;
    _y = _z;
    _z = _w;
    _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
    return _w;
}

float RandomSource::Value() {
    // 23 bits fit a float exactly, and dividing by the largest such value makes 1.0 reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float RandomSource::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomSource::Range(int min, int max) {
    // An empty range returns without drawing, so the stream does not advance.
    if (max <= min) return min;
    // Widened to 64 bits because max - min can overflow int, as from -2000000000 to 2000000000.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

uint32_t CosmeticSeed(uint32_t gameplaySeed) {
    // A splitmix-style scramble so that nearby gameplay seeds give unrelated cosmetic streams.
    uint32_t z = gameplaySeed + 0x9E3779B9u;
    // Xor-shifts and odd multipliers are reversible, so different gameplay seeds never share a
    // cosmetic seed.
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

namespace Random {
void InitState(uint32_t seed) {
    Application& application = Application::Current();
    application.GetRandom().InitState(seed);
    application.GetCosmeticRandom().InitState(CosmeticSeed(seed));
}
uint32_t Seed() { return Application::Current().GetRandom().Seed(); }
float Value() { return Application::Current().GetRandom().Value(); }
float Range(float min, float max) { return Application::Current().GetRandom().Range(min, max); }
int Range(int min, int max) { return Application::Current().GetRandom().Range(min, max); }
}  // namespace Random

namespace CosmeticRandom {
float Value() { return Application::Current().GetCosmeticRandom().Value(); }
float Range(float min, float max) { return Application::Current().GetCosmeticRandom().Range(min, max); }
int Range(int min, int max) { return Application::Current().GetCosmeticRandom().Range(min, max); }
}  // namespace CosmeticRandom

}  // namespace platform
