#pragma once

#include "platform/core/Component.h"

namespace game {

/// The pause on a keyboard or a controller: a pause key or button (`InputBindings`; by default P, Escape or
/// Start) presses the HUD's pause button during play and the pause menu's continue button while the menu is
/// open; R presses its restart button. The buttons decide as if tapped: a hidden HUD or a menu that just
/// opened (or is on its way out) ignores the press.
class PauseKeys : public platform::Component {
public:
    void Update() override;
};

}  // namespace game
