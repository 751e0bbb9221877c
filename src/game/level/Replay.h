#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What a player's fingers did, frame by frame, in a run on the fixed frame time. Frame 0 is
/// the frame in which the attempt starts.
struct Replay {
    enum class ActionEnum { JumpDown, JumpUp, Switch };

    struct Entry {
        int frame = 0;
        ActionEnum action = ActionEnum::JumpDown;
    };

    static constexpr const char* kHeader = "quillibar-replay 1";

    uint32_t seed = 0;
    bool hasSeed = false;
    std::vector<Entry> entries;  // frames never decrease

    struct ParseResult;
    /// Refuses text without its header line, with an unknown action, a frame that is not a
    /// whole number, or frames that decrease; `fileName` stands in the error line.
    static ParseResult Parse(std::string_view text, const std::string& fileName);
    static ParseResult ReadFile(const std::string& path);
    std::string ToText() const;
};

struct Replay::ParseResult {
    std::optional<Replay> replay;
    std::string error;
};

}  // namespace game
