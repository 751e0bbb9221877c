#pragma once

namespace game {

/// The progress the demo and the beta test prepare: every level of every world of the catalogue
/// set, both as its current and as its presented record, after a reset of the progress and with
/// the speed-up pickups' hint marked as shown. Nothing is written to the file here; the next
/// save does it.
namespace DemoProgress {

inline constexpr float kPreparedTime = 100.0f;  // seconds, the prepared best time

/// Every level finished (progress 1, time 100 s) without objectives: all unlocked.
void UnlockAll();
/// Every level finished (progress 1, time 100 s) with all three objectives.
void CompleteAll();

}  // namespace DemoProgress

}  // namespace game
