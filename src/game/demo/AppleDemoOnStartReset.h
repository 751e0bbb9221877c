#pragma once

#include "game/util/Singleton.h"

namespace game {

/// For a demo device that is put down and picked up again: every time the game gets the focus
/// back after the first, it starts over at "Intro". Losing the focus does nothing. Created only
/// for that build mode (on a desktop, every switch between windows would restart the game).
class AppleDemoOnStartReset : public PersistentSingleton<AppleDemoOnStartReset> {
public:
    void OnApplicationFocus(bool focused) override;

private:
    bool _firstStart = true;
};

}  // namespace game
