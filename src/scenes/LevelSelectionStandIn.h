#pragma once

namespace platform {
class Scene;
}

namespace game {

/// The level selection until its real screen is built. Coming from a finish it goes on to the next
/// level of the world; otherwise (home from the pause menu) it lists the world's levels, one
/// button each with the level left selected, and nothing starts until one is chosen.
void BuildLevelSelectionStandIn(platform::Scene& scene);

}  // namespace game
