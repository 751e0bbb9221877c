/*
 * Announces itself to the checkpoint manager on start and afterwards raises its hit event for
 * colliders on the player layers.
 */
#include "game/gameplay/Checkpoint.h"

#include "game/gameplay/CheckpointManager.h"
#include "game/util/ExtensionMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

namespace game {

platform::Vector3 Checkpoint::RespawnPosition() const { return GetTransform().Position(); }

void Checkpoint::Start() {
    if (CheckpointManager* manager = CheckpointManager::Instance())
        manager->RegisterCheckpoint(*this);
    else
        platform::Log::Warning("[Checkpoint] No CheckpointManager in the loaded scenes; '" + GetGameObject().Name() +
                               "' is never a respawn point");
}

void Checkpoint::OnTriggerEnter2D(platform::Collider2D& other) {
    // The collider's own layer decides, so a child collider on a layer outside the mask does not
    // count as the runner.
    if (!ContainsLayer(_playerLayerMask, other.GetGameObject().Layer())) return;
    CheckpointWasHitByPlayerEvent.Invoke(*this);
}

}  // namespace game
