/*
 * Logs a warning for each testing switch that is on at waking; a switch set later through
 * SetSettings logs nothing.
 */
#include "game/flow/EnvironmentManager.h"

#include "platform/core/Log.h"

namespace game {

void EnvironmentManager::Awake() {
    if (_settings.showAllSpeedUpPickups) platform::Log::Warning("ShowAllBolts is active.");
    if (_settings.hideAllObjectivePickups) platform::Log::Warning("HideAllObjectivePickups is active.");
    if (_settings.unlockAllPlatforms) platform::Log::Warning("UnlockAllPlatforms is active.");
}

}  // namespace game
