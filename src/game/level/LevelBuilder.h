#pragma once

#include "game/level/LevelDescription.h"

namespace platform {
class Scene;
}

namespace game {

/// Builds a level's own scene from its description: the `EnvironmentManager`, a `MainLoader`,
/// the start and the finish, and one object per entry with the collider and components its type
/// needs, on the layer of its kind. Runs inside the scene's builder.
class LevelBuilder {
public:
    LevelBuilder() = delete;
    static void Build(const LevelDescription& level, platform::Scene& scene);
};

}  // namespace game
