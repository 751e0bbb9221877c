#pragma once

#include "game/flow/GameplayManager.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

/// Follows the attempt's state with the level's sounds: paused and resumed with the game; at the
/// finish the finish sound, then as when leaving: the flying and skating sounds stop and the
/// music goes silent.
class GameSoundController : public platform::Component {
public:
    void Start() override;
    void OnDestroy() override { _stateSubscription.Reset(); }
    /// What a change of the attempt's state does to the sounds (the gameplay manager's event).
    static void OnGameStateChanged(GameplayManager::GameStateEnum state);

private:
    platform::EventSubscription _stateSubscription;
};

}  // namespace game
