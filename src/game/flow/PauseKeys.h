#pragma once

#include "platform/core/Component.h"

namespace game {

/// The pause on the desktop, until the pause menu is drawn: the "Pause" button (P, Escape or a
/// controller's Start) presses the HUD's pause button during play, and the pause menu's
/// continue button while paused; R presses its restart button while paused.
class PauseKeys : public platform::Component {
public:
    void Update() override;
};

}  // namespace game
