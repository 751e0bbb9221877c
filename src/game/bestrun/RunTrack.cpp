/*
 * Finds where a recorded run was at a given level clock and turns the recording into bytes and
 * back. ToBytes and FromBytes share one layout, built on Put and Get, so a change to a field's
 * order or size must be made in both and in the size constants. The checksum goes on last and is
 * checked before any field is read. The two lookups divide by the step, which is why reading
 * refuses a step that is not positive.
 */
#include "game/bestrun/RunTrack.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace game {

namespace {

constexpr char kMagic[8] = {'Q', 'L', 'T', 'R', 'A', 'C', 'K', '1'};
// Magic, hash, time, first clock, step, count.
constexpr std::size_t kHeaderSize = 8 + 8 + 4 + 4 + 4 + 4;
// Two floats and the flag byte, written one by one, so struct padding never reaches the file.
constexpr std::size_t kSampleSize = 4 + 4 + 1;
constexpr std::size_t kChecksumSize = 4;
constexpr float kMaxCoordinate = 1.0e6f;

// The 32-bit FNV-1a hash. Its products wrap modulo 2^32, which is well defined for unsigned
// arithmetic.
uint32_t Checksum(const uint8_t* data, std::size_t size) {
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= data[i];
        hash *= 16777619u;
    }
    return hash;
}

// Writes `value` little-endian at `at`, whatever the machine.
template <typename T>
uint8_t* Put(uint8_t* at, T value) {
    // Going through a byte array avoids misaligned access: with nine-byte samples, most floats do
    // not start on a multiple of four.
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    std::memcpy(at, bytes, sizeof(T));
    return at + sizeof(T);
}

template <typename T>
T Get(const uint8_t* at) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, at, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

}  // namespace

// Rounds to the nearest sample, while PositionAt blends two. With a first clock of 0 and steps of
// 0.02, clock 0.054 gives index 2.7: sample 3 here, but 70 percent of the way from sample 2 to 3
// there.
const RunTrack::Sample* RunTrack::SampleAt(float clock) const {
    if (samples.empty()) return nullptr;
    const float index = (clock - firstSampleClock) / stepSeconds;
    // Written as a negation so that a NaN index also ends here instead of reaching the integer
    // conversion.
    if (!(index > 0.0f)) return &samples.front();
    const std::size_t i = static_cast<std::size_t>(std::lround(index));
    return &samples[std::min(i, samples.size() - 1)];
}

platform::Vector2 RunTrack::PositionAt(float clock) const {
    if (samples.empty()) return {};
    const float index = (clock - firstSampleClock) / stepSeconds;
    if (!(index > 0.0f)) return samples.front().position;
    const std::size_t i = static_cast<std::size_t>(index);
    // Sample i + 1 must exist for the blend below. A track of one sample always returns here or
    // above.
    if (i + 1 >= samples.size()) return samples.back().position;
    const float t = index - static_cast<float>(i);
    const platform::Vector2 a = samples[i].position, b = samples[i + 1].position;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

std::vector<uint8_t> RunTrack::ToBytes() const {
    std::vector<uint8_t> out(kHeaderSize + samples.size() * kSampleSize + kChecksumSize);
    uint8_t* at = out.data();
    std::memcpy(at, kMagic, sizeof(kMagic));
    at += sizeof(kMagic);
    at = Put(at, levelHash);
    at = Put(at, time);
    at = Put(at, firstSampleClock);
    at = Put(at, stepSeconds);
    at = Put(at, static_cast<uint32_t>(samples.size()));
    for (const Sample& sample : samples) {
        at = Put(at, sample.position.x);
        at = Put(at, sample.position.y);
        *at++ = sample.flags;
    }
    // Covers all bytes before the checksum itself, the magic included.
    Put(at, Checksum(out.data(), out.size() - kChecksumSize));
    return out;
}

RunTrack::ReadResult RunTrack::FromBytes(const std::vector<uint8_t>& bytes, const std::string& name) {
    ReadResult result;
    auto refuse = [&](const std::string& why) {
        result.error = name + ": " + why;
        return result;
    };
    // The size test comes first, so the magic, the header and the checksum can be read without
    // running past the end.
    if (bytes.size() < kHeaderSize + kChecksumSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
        return refuse("not a run track");
    const std::size_t body = bytes.size() - kChecksumSize;
    if (Get<uint32_t>(bytes.data() + body) != Checksum(bytes.data(), body))
        return refuse("damaged (its checksum does not match)");
    RunTrack track;
    const uint8_t* at = bytes.data() + sizeof(kMagic);
    track.levelHash = Get<uint64_t>(at);
    track.time = Get<float>(at + 8);
    track.firstSampleClock = Get<float>(at + 12);
    track.stepSeconds = Get<float>(at + 16);
    const uint32_t count = Get<uint32_t>(at + 20);
    // The negated range also refuses a NaN step, for which both comparisons are false.
    if (!std::isfinite(track.time) || track.time < 0.0f || !std::isfinite(track.firstSampleClock) ||
        !(track.stepSeconds > 0.0f && track.stepSeconds <= 1.0f))
        return refuse("a time out of range");
    // Checked before the resize, so a wild count cannot cause a huge allocation.
    if (count == 0 || count > kMaxSamples) return refuse("a sample count out of range");
    // An exact match keeps the loop below inside the body. Two samples need 32 + 2 * 9 = 50 bytes
    // before the checksum.
    if (body != kHeaderSize + static_cast<std::size_t>(count) * kSampleSize)
        return refuse("cut short or too long for its " + std::to_string(count) + " samples");
    track.samples.resize(count);
    const uint8_t* sample = bytes.data() + kHeaderSize;
    for (Sample& s : track.samples) {
        s.position = {Get<float>(sample), Get<float>(sample + 4)};
        s.flags = sample[8];
        sample += kSampleSize;
        if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) ||
            std::abs(s.position.x) > kMaxCoordinate || std::abs(s.position.y) > kMaxCoordinate)
            return refuse("a position out of range");
    }
    // Set only once every sample has passed, so a refused file never yields a partial track.
    result.track = std::move(track);
    return result;
}

}  // namespace game
