#pragma once

#include "game/gameplay/GameLayers.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// The finish of the level: a trigger on the Pickups layer.
class LevelFinish : public platform::Component {
public:
    /// Raised on every trigger entry of a collider on a layer of the player mask, inside the
    /// physics report (time read by a listener is the physics clock). Listeners decide which
    /// entry counts.
    platform::Event<> PlayerDidEnterFinishEvent;

    /// Layers whose trigger entries count as the runner (the Player layer unless set).
    int PlayerLayerMask() const { return _playerLayerMask; }
    void SetPlayerLayerMask(int mask) { _playerLayerMask = mask; }

    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    int _playerLayerMask = 1 << GameLayers::kPlayer;
};

}  // namespace game
