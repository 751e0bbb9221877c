#pragma once

#include "platform/core/Component.h"

namespace game {

/// Draws the main game scene's screen effects over the picture: the opening bars of the start,
/// the fade to black of a death and the whitening of the finish, from the values the effects
/// keep (`MainGameParts`). Allocates nothing per frame.
class ScreenEffectsOverlay : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace game
