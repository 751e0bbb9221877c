#pragma once

namespace platform {
class Scene;
}

namespace game {

/// The level-complete screen; `narrow` lays it out in two columns for screens wider than 2:1.
void BuildLevelCompleteScene(platform::Scene& scene, bool narrow);

}  // namespace game
