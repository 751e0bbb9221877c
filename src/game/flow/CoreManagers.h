/*
 * Keeps two references that are handed in together through one call and gives them out as plain
 * pointers, so that code such as GameplayManager reaches both through one singleton and tests each
 * for null.
 */
#pragma once

#include "game/util/Singleton.h"
#include "platform/core/Object.h"

namespace game {

class PauseManager;
class HUDManager;

/// The main game scene's pause manager and HUD.
class CoreManagers : public Singleton<CoreManagers> {
public:
    PauseManager* GetPauseManager() const { return _pauseManager.Get(); }
    HUDManager* GetHUDManager() const { return _hudManager.Get(); }
    void Set(platform::Ref<PauseManager> pauseManager, platform::Ref<HUDManager> hudManager) {
        _pauseManager = std::move(pauseManager);
        _hudManager = std::move(hudManager);
    }

private:
    platform::Ref<PauseManager> _pauseManager;
    platform::Ref<HUDManager> _hudManager;
};

}  // namespace game
