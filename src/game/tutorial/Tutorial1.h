#pragma once

#include "game/flow/HUDManager.h"
#include "game/tutorial/Tutorial.h"

namespace game {

/// A later tutorial level: the regions' time scales and messages, without the clock.
class Tutorial1 : public Tutorial {
protected:
    void StartTutorial() override {
        Tutorial::StartTutorial();
        if (HUDManager* hud = GetHUDManager()) hud->SetShowTopBar(false);
    }
};

}  // namespace game
