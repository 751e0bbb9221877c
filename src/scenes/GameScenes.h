#pragma once

#include <memory>
#include <string>

#include "game/level/LevelDescription.h"
#include "platform/render/RenderBackend.h"

namespace platform {
class Application;
class Scene;
}  // namespace platform

namespace game {

/// Installs what a run of the game needs on `app`: physics with the game's layer matrix, input,
/// rendering with `backend` (the null back end when none is given) and sound (the null back end;
/// the game's window puts a device in its place).
void InstallGameModules(platform::Application& app,
                        std::unique_ptr<platform::RenderBackend> backend = nullptr);

/// Registers the scenes of the game: the main game scene "Main", every level scene of the
/// catalogue (read from its level file when loaded), the level complete screen, a stand-in for
/// the level selection (after a finish it goes on to the next level, from the pause menu it lists
/// the world's levels), and the templates the scenes make copies of (the pause menu).
void RegisterGameScenes(platform::Application& app);

/// Registers a level scene built from an already read level.
void RegisterLevelScene(platform::Application& app, LevelDescription level);

/// Builds the main game scene: the managers, the runner, the camera rig and the effects.
void BuildMainScene(platform::Scene& scene);

}  // namespace game
