#pragma once

#include "game/gameplay/GameLayers.h"
#include "game/gameplay/QuillibarColor.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace game {

/// A respawn point of the level: a trigger on the Pickups layer. Every entry of the runner
/// reports it; the runner respawns at its position with its colour after a death.
class Checkpoint : public platform::Component {
public:
    /// Raised on every trigger entry of a collider on a layer of the player mask.
    platform::Event<Checkpoint&> CheckpointWasHitByPlayerEvent;

    /// Layers whose trigger entries count as the runner (the Player layer unless set).
    int PlayerLayerMask() const { return _playerLayerMask; }
    void SetPlayerLayerMask(int mask) { _playerLayerMask = mask; }

    /// The colour the runner gets when it respawns here.
    QuillibarColor RespawnColor() const { return _quillibarColor; }
    void SetRespawnColor(QuillibarColor color) { _quillibarColor = color; }
    /// Where the runner respawns: the checkpoint object's world position.
    platform::Vector3 RespawnPosition() const;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    int _playerLayerMask = 1 << GameLayers::kPlayer;
    QuillibarColor _quillibarColor = QuillibarColor::Blue;
};

}  // namespace game
