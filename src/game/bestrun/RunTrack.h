#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Math.h"

namespace game {

/// Where the runner was during one attempt: one sample per physics step of the level clock, from
/// the start position (before the first step) to the step in which the attempt ended. Kept with
/// the attempt's time and the hash of the level file it was run on, so that a track of a level
/// that changed since is recognised.
///
/// Stored as a small binary file (`ToBytes`, `FromBytes`): a header, nine bytes per sample and a
/// checksum, so a 30-second level takes about 14 KiB.
struct RunTrack {
    enum FlagBits : uint8_t {
        kColorMask = 0x03,  // the `QuillibarColor`
        kGrounded = 0x04,
        kSkating = 0x08,
    };

    struct Sample {
        platform::Vector2 position;  // the runner's body, world units
        uint8_t flags = 0;

        QuillibarColor Color() const { return static_cast<QuillibarColor>(flags & kColorMask); }
        bool Grounded() const { return (flags & kGrounded) != 0; }
        bool Skating() const { return (flags & kSkating) != 0; }
    };

    /// Samples a file may hold: ten minutes of steps. Longer files are refused as damaged.
    static constexpr uint32_t kMaxSamples = 30000;

    uint64_t levelHash = 0;
    float time = 0.0f;              // the attempt's finish time, seconds of the level clock
    float firstSampleClock = 0.0f;  // the level clock of sample 0
    float stepSeconds = 0.02f;      // level-clock seconds between samples
    std::vector<Sample> samples;

    /// The sample nearest to level clock `clock`, and where between two samples it lies.
    /// Clocks before the first sample give the first, after the last the last. Allocates nothing.
    platform::Vector2 PositionAt(float clock) const;
    const Sample* SampleAt(float clock) const;

    std::vector<uint8_t> ToBytes() const;
    struct ReadResult;
    /// Refuses bytes that are not a track, are cut short, carry a wrong checksum or hold a value
    /// out of range; `name` stands in the error.
    static ReadResult FromBytes(const std::vector<uint8_t>& bytes, const std::string& name);
};

struct RunTrack::ReadResult {
    std::optional<RunTrack> track;
    std::string error;
};

}  // namespace game
