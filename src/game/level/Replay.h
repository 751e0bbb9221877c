#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What a player's fingers did, frame by frame, in one attempt. Frame 0 is the frame in which
/// the attempt starts. Version 1 runs every frame on the fixed frame time of 0.02 s; version 2
/// also keeps how long each frame lasted (the real clock of the window it was recorded in), so
/// that it plays back the same at any display rate.
struct Replay {
    enum class ActionEnum { JumpDown, JumpUp, Switch };

    struct Entry {
        int frame = 0;
        ActionEnum action = ActionEnum::JumpDown;
    };

    /// From `frame` on (until the next one), frames last `seconds` of real time.
    struct FrameTime {
        int frame = 0;
        double seconds = kFixedFrameTime;
    };

    static constexpr const char* kHeader = "quillibar-replay 1";
    static constexpr const char* kHeaderWithFrameTimes = "quillibar-replay 2";
    static constexpr double kFixedFrameTime = 0.02;
    /// Frame times a version 2 file may give: above 0 and at most this.
    static constexpr double kMaxFrameTime = 10.0;

    /// The application's clocks as the attempt's level began to load (version 2). An attempt after
    /// others starts at a later time; its timers, read in single precision, round as they did
    /// only when the replay starts from the same clocks.
    struct StartClock {
        double time = 0.0, fixedTime = 0.0, unscaledTime = 0.0, realtimeSinceStartup = 0.0;
        int frameCount = 0;
        float timeScale = 1.0f;
    };

    /// What a kept best run says of itself (line `kept LEVEL TIME HASH`): the level's scene name,
    /// the time the run finished in and the hash of the level file it was run on (hexadecimal).
    struct KeptRun {
        std::string level;
        float time = 0.0f;
        uint64_t levelHash = 0;
    };

    uint32_t seed = 0;
    bool hasSeed = false;
    std::optional<KeptRun> kept;
    std::optional<StartClock> startClock;
    std::vector<Entry> entries;         // frames never decrease
    std::vector<FrameTime> frameTimes;  // version 2 only; frames increase

    /// The real length of frame `frame`.
    double FrameTimeAt(int frame) const;

    struct ParseResult;
    /// Whether `name` can name a level in a kept run (and a file): letters, digits, '_' and '-',
    /// at most 64 of them.
    static bool IsPlainLevelName(std::string_view name);

    /// Refuses text without its header line, with an unknown action, a frame that is not a
    /// whole number, frames that decrease, or (version 2) a frame time that is not a number in
    /// (0, kMaxFrameTime]; `fileName` stands in the error line.
    static ParseResult Parse(std::string_view text, const std::string& fileName);
    static ParseResult ReadFile(const std::string& path);
    /// Version 2 when the replay has frame times, else version 1. Frame times are written so that
    /// they read back as the same doubles.
    std::string ToText() const;
};

struct Replay::ParseResult {
    std::optional<Replay> replay;
    std::string error;
};

}  // namespace game
