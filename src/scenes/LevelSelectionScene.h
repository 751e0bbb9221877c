#pragma once

namespace platform {
class Scene;
}

namespace game {

/// "LevelSelection": the row of level panels of one world, with the back and paging buttons,
/// the count of completed objectives and the alerts.
void BuildLevelSelectionScene(platform::Scene& scene);

}  // namespace game
