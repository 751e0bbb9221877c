#pragma once

#include "game/gameplay/PlayerController.h"
#include "game/visuals/VXTrail.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace game {

/// Resets the runner's ribbon after every teleport (a respawn at a checkpoint), at the end of
/// that frame, so that no ribbon is drawn across the jump.
class PlayerTrail : public platform::Component {
public:
    void SetParts(VXTrail* trail, PlayerController* playerController) {
        _trail = trail;
        _playerController = playerController;
    }

    void Start() override;
    void OnDestroy() override { _teleportSubscription.Reset(); }

private:
    platform::Routine ResetAtEndOfFrame();

    platform::Ref<VXTrail> _trail;
    platform::Ref<PlayerController> _playerController;
    platform::EventSubscription _teleportSubscription;
};

}  // namespace game
