#pragma once

#include <string>

#include "game/editor/LevelEditorScrolling.h"
#include "game/level/LevelDescription.h"

namespace platform {
class Application;
}

namespace game {

/// Registers "LevelEditor": a level shown on its own (no runner, no attempt) under a camera the
/// fingers pan, pinch and fling (`LevelEditorScrolling`), the mouse drags and its wheel zooms,
/// with a back button (and Escape, Backspace or a pad's B) to the main menu. It shows the level
/// given by `SetLevelEditorLevel`, else the first level.
void RegisterLevelEditorScene(platform::Application& app);

/// The level (by scene name, "W1L03") the editor shows from now on in this application.
void SetLevelEditorLevel(platform::Application& app, std::string sceneName);

/// The camera's box for a level: x and y over the level's pieces, its start and its finish.
LevelEditorScrolling::Area LevelEditorArea(const LevelDescription& level);

}  // namespace game
