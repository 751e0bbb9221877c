/*
 * Converts between a plan, where a jump is a start frame with a hold, and a replay, where it is a
 * separate down and up entry. `Normalize` sorts a plan and checks its spacing.
 */
#include "SearchPlan.h"

#include <algorithm>

namespace search {

// Sorts first, because the gap checks compare neighbours only. On false the plan stays sorted but
// is not usable.
bool SearchPlan::Normalize() {
    std::sort(jumps.begin(), jumps.end(), [](const Press& a, const Press& b) { return a.frame < b.frame; });
    std::sort(switches.begin(), switches.end());
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        if (jumps[i].frame < 0 || jumps[i].hold < 1) return false;
        // The gap counts from the release: after a jump at 10 held for 6, the next may start at 16
        // plus `kMinJumpGap`.
        if (i > 0 && jumps[i].frame < jumps[i - 1].frame + jumps[i - 1].hold + kMinJumpGap) return false;
    }
    for (std::size_t i = 0; i < switches.size(); ++i) {
        if (switches[i] < 0) return false;
        if (i > 0 && switches[i] < switches[i - 1] + kMinSwitchGap) return false;
    }
    return true;
}

game::Replay SearchPlan::ToReplay(uint32_t seed) const {
    game::Replay replay;
    replay.seed = seed;
    replay.hasSeed = true;
    using Action = game::Replay::ActionEnum;
    for (const Press& press : jumps) {
        replay.entries.push_back({press.frame, Action::JumpDown});
        replay.entries.push_back({press.frame + press.hold, Action::JumpUp});
    }
    for (int frame : switches) replay.entries.push_back({frame, Action::Switch});
    // Stable, so within one frame jump entries stay ahead of switches.
    std::stable_sort(replay.entries.begin(), replay.entries.end(),
                     [](const game::Replay::Entry& a, const game::Replay::Entry& b) { return a.frame < b.frame; });
    return replay;
}

// Returns false for a second press while one is held, or a release without a press; `plan` is then
// only partly filled.
bool SearchPlan::FromReplay(const game::Replay& replay, SearchPlan& plan) {
    plan = {};
    int downAt = -1;
    for (const game::Replay::Entry& entry : replay.entries) {
        switch (entry.action) {
            case game::Replay::ActionEnum::JumpDown:
                if (downAt >= 0) return false;
                downAt = entry.frame;
                break;
            case game::Replay::ActionEnum::JumpUp:
                if (downAt < 0) return false;
                // Down and up in the same frame become a hold of 1, the least `Normalize` accepts.
                plan.jumps.push_back({downAt, std::max(1, entry.frame - downAt)});
                downAt = -1;
                break;
            case game::Replay::ActionEnum::Switch:
                plan.switches.push_back(entry.frame);
                break;
        }
    }
    if (downAt >= 0) plan.jumps.push_back({downAt, 100000});
    return true;
}

}  // namespace search
