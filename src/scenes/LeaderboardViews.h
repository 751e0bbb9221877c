#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace platform {
struct AnimatorController;
class GameObject;
}  // namespace platform

namespace game {

class LevelCompleteLeaderboard;
class LevelPanelLeaderboard;

/// The level-complete screen's leaderboard block, `size` canvas units centred at `position` in
/// `parent`, as an object named "Leaderboard" with a canvas group (transparent until the screen
/// shows it): a heading, the names and the times of the three entries, and the two (hidden)
/// scope buttons.
LevelCompleteLeaderboard& BuildLevelCompleteLeaderboard(platform::GameObject& parent,
                                                        platform::Vector2 position, platform::Vector2 size);

/// A level panel's leaderboard block, built into `slot` (filling it): the names and times in a
/// fading group "Content", a loading ring "Loading", the leaderboard button (icon, right) with
/// its controller-move handler, the hidden scope buttons, and the animator of the loading and
/// show animations.
LevelPanelLeaderboard& BuildLevelPanelLeaderboard(platform::GameObject& slot);

/// Has every level panel of this application build its leaderboard block with
/// `BuildLevelPanelLeaderboard` (the panel forwards the block's button to its own event).
void RegisterLevelPanelLeaderboards();

/// The panel block's animations: "LeaderboardLoading" shows the ring, "ShowLeaderboard" (once
/// loading is off) fades the content in over `kLevelPanelLeaderboardShowSeconds` and ends with the event
/// "ShowAnimationDidFinish".
std::shared_ptr<const platform::AnimatorController> LevelPanelLeaderboardController();
inline constexpr float kLevelPanelLeaderboardShowSeconds = 0.3f;

}  // namespace game
