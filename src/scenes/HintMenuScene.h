#pragma once

namespace platform {
class Scene;
}

namespace game {

/// "HintMenu": the one-time hint before a level (speed-up pickups, or the late colour switch),
/// with its OK button.
void BuildHintMenuScene(platform::Scene& scene);

}  // namespace game
