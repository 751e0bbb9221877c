#pragma once

namespace platform {
class Application;
class Scene;
class Templates;
}  // namespace platform

namespace game {

/// Registers the scenes of the way into the game: "Intro", "MainMenu", "Settings", "Credits",
/// "Help" and "WorldSelection".
void RegisterMenuScenes(platform::Application& app);

void BuildIntroScene(platform::Scene& scene);
void BuildMainMenuScene(platform::Scene& scene);
void BuildSettingsScene(platform::Scene& scene);
void BuildCreditsScene(platform::Scene& scene);
void BuildHelpScene(platform::Scene& scene);
void BuildWorldSelectionScene(platform::Scene& scene);
/// The lock the world selection puts over the picture of a world still locked.
void RegisterWorldLockTemplate(platform::Templates& templates);

}  // namespace game
