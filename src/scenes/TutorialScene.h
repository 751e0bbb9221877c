#pragma once

#include "game/level/LevelDescription.h"

namespace platform {
class Scene;
}

namespace game {

/// Adds a tutorial level's tutorial to its scene: the `RangeRegionManager` with one child per
/// `tutorialRegion` entry (in file order), the level's tutorial component, and the tutorial HUD
/// (the message line, and the hand that shows which side to tap or hold) on a canvas of its own.
/// Does nothing for a level without a tutorial.
void BuildTutorial(const LevelDescription& level, platform::Scene& scene);

}  // namespace game
