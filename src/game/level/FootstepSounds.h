#pragma once

#include "game/audio/PlayerSounds.h"
#include "game/gameplay/CharacterAnimEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace game {

/// Carries the character's foot events to the runner's sounds: every foot that lands is a step.
class FootstepSounds : public platform::Component {
public:
    void Connect(CharacterAnimEvents& events, PlayerSounds& sounds) {
        platform::Ref<PlayerSounds> target(&sounds);
        _subscription = events.CharacterFootDidTouchGroundEvent.Subscribe([target] {
            if (PlayerSounds* s = target.Get()) s->FootDidTouchGround();
        });
    }
    void OnDestroy() override { _subscription.Reset(); }

private:
    platform::EventSubscription _subscription;
};

}  // namespace game
