#pragma once

namespace game {

/// The one-time hints shown before a level starts. Each is shown at most once per player (the
/// flags live in the player's progress record, saved with it); they look at the level about to
/// start, and never at a tutorial level.
class HintsManager {
public:
    enum class HintsEnum { None = 0, SpeedUpPickups = 1, LateColorSwitch = 2 };

    /// Not shown yet, and the level's record has at least one completed objective.
    static bool ShouldShowSpeedUpPickupsHint(int worldNum, int levelNum);
    static void SpeedUpPickupsHintWasShown();
    /// Not shown yet, and the level's record has all three objectives completed.
    static bool ShouldShowLateColorSwitchHint(int worldNum, int levelNum);
    static void LateColorSwitchHintWasShown();
};

}  // namespace game
