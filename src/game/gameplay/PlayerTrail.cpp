/*
 * Subscribes to the controller's teleport event in Start, so SetParts must come first. Each event
 * starts a routine that looks up the trail only after its wait.
 */
#include "game/gameplay/PlayerTrail.h"

#include "game/gameplay/PlayerController.h"
#include "game/visuals/VXTrail.h"

namespace game {

void PlayerTrail::Start() {
    if (PlayerController* controller = _playerController.Get())
        _teleportSubscription = controller->PlayerDidTeleportEvent.Subscribe(
            [this] { StartRoutine(ResetAtEndOfFrame(), "ResetTrail"); });
}

platform::Routine PlayerTrail::ResetAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame{};
    if (VXTrail* trail = _trail.Get()) trail->ResetTrail();
}

}  // namespace game
