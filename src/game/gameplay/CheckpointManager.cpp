/*
 * Remembers the registered checkpoint hit last, so touching an earlier one again selects it.
 */
#include "game/gameplay/CheckpointManager.h"

namespace game {

void CheckpointManager::RegisterCheckpoint(Checkpoint& checkpoint) {
    _subscriptions.push_back(
        checkpoint.CheckpointWasHitByPlayerEvent.Subscribe([this](Checkpoint& hit) { _lastCheckpoint = hit; }));
}

}  // namespace game
