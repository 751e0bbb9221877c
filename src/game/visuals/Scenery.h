#pragma once

#include <optional>

#include "game/data/LocalSettings.h"
#include "game/visuals/EnvironmentPickers.h"
#include "platform/core/Math.h"

namespace platform {
class Camera;
}

namespace game {

/// The colours of one environment's scenery.
struct SceneryPalette {
    platform::Color skyBottom, skyTop, fog;
    float fogStart = 25.0f, fogEnd = 95.0f;
};

struct SceneryConfig {
    PerEnvironment<SceneryPalette> palettes;
    /// The blur method of the depth of field and whether the dithering runs; unset: the setting.
    std::optional<LocalSettings::GraphicsQualityEnum> graphicsQuality;
    /// Height of the water surface, world units (below every level's ground).
    float waterHeight = -1.0f;
};

/// Builds the scenery around the main game scene's level for its environment: a painted sky, the
/// fog, water with its reflection, mountains that rise into place, an endless row of islands,
/// trees, pumpkins or crystals behind the level, and the main camera's depth of field and
/// dithering. None of it touches gameplay.
void BuildScenery(platform::Camera& mainCamera, const SceneryConfig& config);

}  // namespace game
