#pragma once

namespace platform {
class Templates;
}

namespace game {

/// Registers the template "PauseMenu": the menu over a paused level on a canvas of its own
/// above the HUD, with the level's name, its three objectives, and the home, restart and
/// continue buttons, shown and hidden by its animator on real time.
void RegisterPauseMenuTemplate(platform::Templates& templates);

}  // namespace game
