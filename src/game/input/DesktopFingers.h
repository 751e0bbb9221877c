#pragma once

#include <span>

#include "platform/input/Input.h"

namespace game {

/// The desktop's keys and controller buttons as fingers on the game's touch zones, so that the
/// controls see one kind of input:
///
/// - jump finger: down while a jump key or button is held (`InputBindings`; by default Space, Up
///   or a controller's south button);
/// - switch finger: comes down when a switch key or button is pressed (by default Shift, Down,
///   Left Ctrl or a controller's west or east button), and lifts when the last is released.
///
/// A finger stands where `GameControlsManager::FingerPosition` puts it: on whichever half is its
/// zone under the flip setting, halfway up the area below the top band, as a player's finger on
/// that zone would. The fingers
/// are derived from the frame's key state alone (no state of their own), so they follow the
/// frame's input step without a frame of delay.
class DesktopFingers {
public:
    /// Finger ids kept clear of the platform's touch ids, which count up from 0.
    static constexpr int kJumpFingerId = -1001;
    static constexpr int kSwitchFingerId = -1002;
    static constexpr int kMaxFingers = 2;

    DesktopFingers() = delete;

    /// Writes the fingers that are down or lifted in this frame into `out` (at most
    /// `kMaxFingers`) and returns their number. Allocates nothing.
    static int Collect(std::span<platform::Touch> out, float screenWidth, float screenHeight, bool flip,
                       float topBorder);
};

}  // namespace game
