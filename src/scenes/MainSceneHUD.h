#pragma once

namespace platform {
class Scene;
}

namespace game {

class HUDManager;
class SpeedUpPickupPlayerBoost;

/// Builds the heads-up display of the main game scene on a canvas of its own: the pause button
/// (top left), the clock (top right) with the boost indicators under it, the resume countdown
/// in the middle, the animator that hides the bar with
/// "HideAll" (on real time), and the scene's event system. Gives `hud` its parts.
void BuildHUD(platform::Scene& scene, HUDManager& hud, SpeedUpPickupPlayerBoost* boost);

}  // namespace game
