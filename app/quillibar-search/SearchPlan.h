#pragma once

#include <vector>

#include "game/level/Replay.h"

namespace search {

/// A candidate run as the search edits it: jump presses and switch taps by frame. Kept apart
/// from `game::Replay` because edits (insert, move, change a hold) are easier on presses than on
/// down/up lines, and because the spacing rules below keep every plan playable by a person.
struct SearchPlan {
    struct Press {
        int frame = 0;  // the jump finger comes down before this frame
        int hold = 1;   // frames it stays down (at least 1)
    };

    /// A jump press must start this many frames after the previous one was lifted, so that the
    /// release is seen in a physics step and the next press is a fresh one.
    static constexpr int kMinJumpGap = 3;
    /// Switch taps at least this far apart (0.2 s): a person's thumb, not a drum roll.
    static constexpr int kMinSwitchGap = 10;

    std::vector<Press> jumps;   // sorted by frame
    std::vector<int> switches;  // sorted

    /// Sorts, and false when the spacing rules do not hold or a frame is negative.
    bool Normalize();
    int ActionCount() const { return static_cast<int>(jumps.size() + switches.size()); }

    game::Replay ToReplay(uint32_t seed) const;
    /// The presses of a replay; false when it holds a jump without its release pairing.
    static bool FromReplay(const game::Replay& replay, SearchPlan& plan);
};

}  // namespace search
