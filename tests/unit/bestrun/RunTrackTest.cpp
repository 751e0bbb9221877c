/*
 * Checks the recorded track of a run as bytes and as a path over time. StraightRun makes a
 * plausible track that ToBytes encodes and FromBytes decodes; damaged variants of it must come
 * back without a track and with a reason. The last test builds a three-sample track by hand and
 * looks up positions and colours by clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/bestrun/RunTrack.h"

using game::QuillibarColor;
using game::RunTrack;

namespace {

// A straight run at 7 units a second, red for the first half and blue after, in the air now and
// then: the kind of track a level leaves.
RunTrack StraightRun(float seconds) {
    RunTrack track;
    track.levelHash = 0x1234abcd5678ef90ull;
    track.time = seconds;
    track.firstSampleClock = -0.02f;
    // One sample per step plus two spare, so the samples reach past the finish time even after the
    // division is cut to a whole number.
    const int count = static_cast<int>(seconds / track.stepSeconds) + 2;
    for (int i = 0; i < count; ++i) {
        RunTrack::Sample s;
        s.position = {0.14f * static_cast<float>(i), 1.0f + 0.5f * std::sin(0.1f * static_cast<float>(i))};
        s.flags = static_cast<uint8_t>(i < count / 2 ? QuillibarColor::Red : QuillibarColor::Blue);
        // Colour and ground contact share one byte, so the flag is added with an or. Samples 0, 7,
        // 14 and so on stay in the air.
        if (i % 7 != 0) s.flags |= RunTrack::kGrounded;
        track.samples.push_back(s);
    }
    return track;
}

TEST(RunTrackTest, BytesReadBackAsTheSameTrackAndAThirtySecondLevelStaysSmall) {
    const RunTrack track = StraightRun(30.0f);
    const std::vector<uint8_t> bytes = track.ToBytes();
    EXPECT_LT(bytes.size(), 64u * 1024u);

    const RunTrack::ReadResult read = RunTrack::FromBytes(bytes, "t.track");
    ASSERT_TRUE(read.track) << read.error;
    EXPECT_EQ(read.track->levelHash, track.levelHash);
    // Floats are compared exactly because the bytes must hold them unrounded.
    EXPECT_EQ(read.track->time, track.time);
    EXPECT_EQ(read.track->firstSampleClock, track.firstSampleClock);
    ASSERT_EQ(read.track->samples.size(), track.samples.size());
    for (std::size_t i = 0; i < track.samples.size(); ++i) {
        EXPECT_EQ(read.track->samples[i].position.x, track.samples[i].position.x);
        EXPECT_EQ(read.track->samples[i].position.y, track.samples[i].position.y);
        EXPECT_EQ(read.track->samples[i].flags, track.samples[i].flags);
    }
}

TEST(RunTrackTest, DamagedBytesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = StraightRun(2.0f).ToBytes();
    RunTrack nan = StraightRun(2.0f);
    nan.samples[5].position.y = std::numeric_limits<float>::quiet_NaN();
    RunTrack empty = StraightRun(2.0f);
    empty.samples.clear();
    RunTrack badStep = StraightRun(2.0f);
    badStep.stepSeconds = 0.0f;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // The last three entries go through ToBytes after they are spoiled, so their checksum fits and
    // the check of the values themselves has to catch them. The cut and the changed byte are
    // caught by the checksum.
    std::vector<Case> cases = {
        {"no bytes", {}, "not a run track"},
        {"another file", std::vector<uint8_t>(200, 'x'), "not a run track"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 20), "checksum"},
        {"one byte changed", good, "checksum"},
        {"a position that is no number", nan.ToBytes(), "position out of range"},
        {"no samples", empty.ToBytes(), "sample count"},
        {"a step of zero", badStep.ToBytes(), "time out of range"},
    };
    // Flips a single bit in the "one byte changed" entry. The index is its place in the list, so
    // it must follow if cases are added before it or reordered.
    cases[3].bytes[60] ^= 0x40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunTrack::ReadResult read = RunTrack::FromBytes(c.bytes, "W0L06.track");
        EXPECT_FALSE(read.track);
        EXPECT_NE(read.error.find("W0L06.track: "), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
    }
}

TEST(RunTrackTest, PositionsFollowTheClockBetweenSamplesAndStopAtTheEnds) {
    RunTrack track;
    track.firstSampleClock = 1.0f;
    track.stepSeconds = 0.5f;
    // With the first sample at 1.0 and a step of 0.5 these lie at clocks 1.0, 1.5 and 2.0.
    track.samples = {{{0, 0}, 1}, {{2, 4}, 2}, {{4, 0}, 2}};
    struct Case {
        float clock;
        float x, y;
        QuillibarColor color;
    };
    // Positions are interpolated while the colour comes whole from the nearest sample. At 1.875
    // the clock is three quarters of the way from (2, 4) to (4, 0), giving (3.5, 1). At 1.25,
    // midway between red and blue, the later sample wins. Clocks before 1.0 or after 2.0 hold the
    // end samples.
    const Case cases[] = {
        {0.0f, 0, 0, QuillibarColor::Red},       {1.0f, 0, 0, QuillibarColor::Red},
        {1.25f, 1, 2, QuillibarColor::Blue},     {1.5f, 2, 4, QuillibarColor::Blue},
        {1.875f, 3.5f, 1, QuillibarColor::Blue}, {9.0f, 4, 0, QuillibarColor::Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        const platform::Vector2 at = track.PositionAt(c.clock);
        EXPECT_NEAR(at.x, c.x, 1e-5f);
        EXPECT_NEAR(at.y, c.y, 1e-5f);
        EXPECT_EQ(track.SampleAt(c.clock)->Color(), c.color);
    }
}

}  // namespace
